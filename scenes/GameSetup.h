#pragma once

#include <string>

#include "engine/app/LaunchOptions.h"

// The scene the program opens with.
inline constexpr const char* STARTUP_SCENE = "StartupScene";

// Finds the game's data (level maps and baked art) beside the executable or where it is installed,
// and checks --assets; false, with a line on stderr naming `program`, when either is missing.
bool UseGameDataFolder(const LaunchOptions& options, const char* program);

// Registers every scene and the game's console commands, and applies the game's launch flags.
void RegisterGame(const LaunchOptions& options);

// With --replay: reads and checks the replay and has the run open the game scene to play it.
// False, with the reason in `error`, when the file is refused or does not fit this game.
bool PrepareReplay(LaunchOptions& options, std::string& error);
