#pragma once

#include <string>

#include "engine/app/LaunchOptions.h"

// Runs the game: opens the first scene (options.scene, else `startupScene`) and then either reads
// console commands (--script), or runs frames headless or in a window until the game quits.
// Returns the process's exit code.
int RunApp(const LaunchOptions& options, const std::string& startupScene);
