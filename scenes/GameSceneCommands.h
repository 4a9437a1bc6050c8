#pragma once

// The console's game commands on the board and the level's account: board, place, cell, stat.
void RegisterGameSceneCommands();
