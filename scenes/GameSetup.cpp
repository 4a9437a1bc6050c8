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
#include "engine/core/Resources.h"
#include "play/GlobalData.h"
#include "play/ReplayPlayer.h"
#include "progress/ReplayStore.h"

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

bool PrepareReplay(LaunchOptions& options, std::string& error) {
    if (options.assets) Resources::SetRoot(*options.assets);
    std::string why;
    auto replay = ReplayStore::Load(*options.replay, why);
    if (replay && !ReplayPlayer::Queue(*replay, why)) why = *options.replay + ": " + why;
    if (!replay || !ReplayPlayer::IsWatching()) {
        error = "cannot play the replay: " + why;
        return false;
    }
    options.scene = GAME_SCENE;
    options.level = replay->level;
    GlobalData::SetCurrentLevel(replay->level);
    ReplayPlayer::SetReportAndQuit(options.headless);
    return true;
}
