#pragma once

// The console's `prefs` command: the store's table in memory and its file's path.
void RegisterPrefsCommands();
