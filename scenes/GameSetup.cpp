/*
 * Prepares a run before its first scene: finds the data folder, applies the launch options,
 * registers scenes and commands, and can turn the run into a replay. UseGameDataFolder and
 * PrepareReplay report failure through their result, while RegisterGame has none. Choices travel
 * onwards through shared state in Resources, GlobalData and PlayerPrefs, and PrepareReplay also
 * rewrites the options it is given.
 */
#include "GameSetup.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdsCommands.h"
#include "ads/BuildSettings.h"
#include "ads/ThirdPartyLibs.h"
#include "EndingLayout.h"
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
#include "menus/GameSettings.h"
#include "menus/LanguageSetting.h"
#include "play/GlobalData.h"
#include "play/ReplayPlayer.h"
#include "play/TeachingCards.h"
#include "progress/ReplayStore.h"

namespace {
// The level maps and the baked art; a game without them would open on an empty board.
const std::vector<std::string> DATA_ENTRIES = {"MapData", "baked"};
}

bool UseGameDataFolder(const LaunchOptions& options, const char* program) {
    auto candidates = Resources::DataDirCandidates("chainlings");
    auto found = Resources::FindDataDir(candidates, DATA_ENTRIES);
    if (!found) {
        std::fprintf(stderr, "%s: cannot find the game's data (a folder with MapData/ and baked/); looked in", program);
        // The first path follows a space and the others follow " and ", so three candidates read
        // "looked in A and B and C".
        for (std::size_t i = 0; i < candidates.size(); ++i) std::fprintf(stderr, "%s%s", i ? " and " : " ", candidates[i].c_str());
        std::fputs(candidates.empty() ? " nothing: the executable's folder is unknown\n" : "\n", stderr);
        return false;
    }
    Resources::UseDataDir(*found);
    // With an error code the check does not throw: a path that cannot be examined counts as no
    // folder. The data folder has already been put to use by then, even if this returns false.
    std::error_code error;
    if (options.assets && !std::filesystem::is_directory(*options.assets, error)) {
        std::fprintf(stderr, "%s: --assets %s is not a folder\n", program, options.assets->c_str());
        return false;
    }
    return true;
}

void RegisterGame(const LaunchOptions& options) {
    Application::SetIdentity(BuildSettings::COMPANY_NAME, BuildSettings::PRODUCT_NAME);
    // Redirected before the level, language and settings steps, so any preference they touch
    // belongs to the chosen folder.
    if (options.dataDir) PlayerPrefs::SetDataDirectory(*options.dataDir);
    if (options.level) GlobalData::SetCurrentLevel(*options.level);
    // A page that opens on the splash (no text, no ad) applies the language and starts the ads
    // after its first picture.
    if (Application::isBrowser() && !options.headless && !options.scene && !options.replay) {
        LanguageSetting::Hold(options.language.value_or(""));
        ThirdPartyLibs::HoldStart();
    } else {
        LanguageSetting::Apply(options.language.value_or(""), options.headless);
    }
    // A headless run is a script's (a test, a bot, screenshots): it meets no card unless it asks.
    if (options.headless) TeachingCards::SetEnabled(false);
    GameSettings::Apply();
    RegisterStartupScene();
    RegisterPrefsCommands();
    RegisterAdsCommands();
    RegisterGameScene();
    RegisterGameSceneCommands();
    RegisterShowcaseScene();
    RegisterHomeScene();
    RegisterLevelSelectScene();
    RegisterFakeLoadingScene();
    RegisterEndingScene();
}

// The caller must have checked that options.replay is set, since it is dereferenced without a
// test.
bool PrepareReplay(LaunchOptions& options, std::string& error) {
    if (options.assets) Resources::SetRoot(*options.assets);
    std::string why;
    auto replay = ReplayStore::Load(*options.replay, why);
    // A replay that loads but is refused gets its path put before the reason; a failed load keeps
    // the text from Load. Either way the test below ends the attempt.
    if (replay && !ReplayPlayer::Queue(*replay, why)) why = *options.replay + ": " + why;
    if (!replay || !ReplayPlayer::IsWatching()) {
        error = "cannot play the replay: " + why;
        return false;
    }
    options.scene = GAME_SCENE;
    // The replay's level replaces any level from the launch options, both here and in GlobalData,
    // so the two agree.
    options.level = replay->level;
    GlobalData::SetCurrentLevel(replay->level);
    ReplayPlayer::SetReportAndQuit(options.headless);
    return true;
}
