#include "GameSetup.h"

#include "ads/AdsCommands.h"
#include "ads/BuildSettings.h"
#include "FakeLoadingLayout.h"
#include "GameSceneBoard.h"
#include "GameSceneCommands.h"
#include "HomeSceneLayout.h"
#include "LevelSelectLayout.h"
#include "progress/PlayerPrefs.h"
#include "progress/PrefsCommands.h"
#include "Showcase.h"
#include "StartupScene.h"
#include "engine/app/Application.h"
#include "play/GlobalData.h"

void RegisterGame(const LaunchOptions& options) {
    Application::SetIdentity(BuildSettings::COMPANY_NAME, BuildSettings::PRODUCT_NAME);
    if (options.dataDir) PlayerPrefs::SetDataDirectory(*options.dataDir);
    if (options.level) GlobalData::SetCurrentLevel(*options.level);
    RegisterStartupScene();
    RegisterPrefsCommands();
    RegisterAdsCommands();
    RegisterGameScene();
    RegisterGameSceneCommands();
    RegisterShowcaseScene();
    RegisterHomeScene();
    RegisterLevelSelectScene();
    RegisterFakeLoadingScene();
}
