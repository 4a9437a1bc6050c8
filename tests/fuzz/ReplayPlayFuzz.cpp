#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "ads/BuildSettings.h"
#include "engine/automation/EngineCommands.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "play/GameStat.h"
#include "play/GlobalData.h"
#include "play/ReplayHashes.h"
#include "play/ReplayPlayer.h"
#include "progress/ReplayFile.h"
#include "scenes/GameSceneBoard.h"

namespace {
// Frames played of one input at most, so that every input takes a bounded time.
constexpr int FRAME_BUDGET = 60 * 60 * 5;
// The scene's opening and the player's own wait for an end that does not come.
constexpr int OPENING_FRAMES = 60 * 6;
}

// A replay that the game accepts plays in the game scene: one touch a frame, never past the limit,
// and it has played out within the frames its end claims (plus the player's spare), whatever the
// touches do.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame::Start();
    std::string error;
    auto replay = ReplayFile::Read(FuzzGame::Text(data, size), error);
    // Taken as recorded on this game's level data, so that saved inputs outlive changes to the
    // levels and new ones need not guess a hash.
    if (replay) {
        replay->gameVersion = BuildSettings::GAME_VERSION;
        replay->levelHash = ReplayHashes::LevelData(replay->level).value_or(replay->levelHash);
    }
    if (!replay || !ReplayPlayer::Queue(*replay, error)) {
        if (error.empty()) FuzzGame::Fail("a refused replay gives no reason");
        Log::Clear();
        return 0;
    }
    Log::Clear();
    Random::InitState(1);
    SceneManager::LoadScene(GAME_SCENE);
    RunConsoleFrames(2);
    GameStat* stat = FuzzGame::Stat();
    ReplayPlayer* player = stat ? stat->gameObject().GetComponent<ReplayPlayer>() : nullptr;
    if (!player) FuzzGame::Fail("the game scene has no replay player");
    const long long claimed = OPENING_FRAMES + static_cast<long long>(replay->endFrame) + ReplayPlayer::SpareFrames(*replay);
    int frames = 2;
    for (; frames < FRAME_BUDGET && !player->finished(); ++frames) {
        RunConsoleFrames(1);
        if (stat->GetLimitCount() < 0) FuzzGame::Fail("the replay went past the level's limit: " + player->Result());
    }
    if (!player->finished() && frames >= claimed)
        FuzzGame::Fail("the replay plays on past the attempt it claims: " + player->Result());
    Log::Clear();
    return 0;
}
