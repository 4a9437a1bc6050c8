#include "GameSetup.h"

#include "StartupScene.h"

void RegisterGame(const LaunchOptions&) { RegisterStartupScene(); }
