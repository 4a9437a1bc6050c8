#pragma once

class GameObject;

inline constexpr const char* GAME_SCENE = "GameScene";

// Builds the board's objects into the scene being built: the object carrying the board's
// components, BoardRoot, StarRoot, the pool's holder, the cell backdrop and the main camera.
// Returns the object carrying the components.
GameObject* BuildGameSceneBoard();

// Registers "GameScene".
void RegisterGameScene();
