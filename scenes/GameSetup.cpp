#include "GameSetup.h"

#include "BuildSettings.h"
#include "PlayerPrefs.h"
#include "PrefsCommands.h"
#include "StartupScene.h"
#include "engine/app/Application.h"

void RegisterGame(const LaunchOptions& options) {
    Application::SetIdentity(BuildSettings::COMPANY_NAME, BuildSettings::PRODUCT_NAME);
    if (options.dataDir) PlayerPrefs::SetDataDirectory(*options.dataDir);
    RegisterStartupScene();
    RegisterPrefsCommands();
}
