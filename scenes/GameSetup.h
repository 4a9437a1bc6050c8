#pragma once

#include "engine/app/LaunchOptions.h"

// The scene the program opens with.
inline constexpr const char* STARTUP_SCENE = "StartupScene";

// Registers every scene and the game's console commands, and applies the game's launch flags.
void RegisterGame(const LaunchOptions& options);
