#pragma once

// The level map "LevelSelect": 120 level buttons on five pages over the map's backdrop, the
// player's marker, the header with the way home and the star total, and the play dialog.
void RegisterLevelSelectScene();
