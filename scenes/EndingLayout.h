#pragma once

// The closing screen "Ending", after the first win of the last level.
void RegisterEndingScene();
