/*
 * Drives the game scene with console commands and frame steps, from loading a level to its ending
 * popup. SetUp registers the scene and its commands, Open seeds the generator and loads the level,
 * and PlayToTheEnd repeats search, command and settling until the level is decided. Watch loads
 * the same scene with a queued replay instead of playing chains.
 */
#include "support/GamePlaythrough.h"

#include <string>

#include <gtest/gtest.h>

#include "board/MapController.h"
#include "board/ChainSearch.h"
#include "engine/automation/Console.h"
#include "engine/core/Random.h"
#include "play/GameSceneController.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "play/GlobalData.h"
#include "play/ReplayPlayer.h"
#include "progress/ReplayStore.h"
#include "scenes/GameSceneBoard.h"
#include "scenes/GameSceneCommands.h"
#include "support/PrefsFolder.h"

namespace {
bool Showing(GameObject* popup) { return popup && popup->activeSelf(); }
}

std::vector<GamePlaythrough::Cell> GamePlaythrough::BestChain(const MapController& map) {
    std::vector<Cell> cells;
    // The search weighs chains by the needs read from GameStat, so without one the answer is
    // empty, as when no chain is found.
    if (!GameStat::Instance) return cells;
    if (auto best = ChainSearch::Best(ChainSearch::Read(map), ChainSearch::ReadNeeds(*GameStat::Instance)))
        for (const ChainSearch::Cell& cell : best->chain) cells.emplace_back(cell.row, cell.col);
    return cells;
}

void GamePlaythrough::SetUp() {
    EngineTest::SetUp();
    folder = UseFreshPrefsFolder("playthrough");
    RegisterGameScene();
    RegisterGameSceneCommands();
}

void GamePlaythrough::TearDown() {
    // This waits for replay writes, so it comes before the folder is removed.
    EngineTest::TearDown();
    GlobalData::UnloadLevelData();
    std::filesystem::remove_all(folder);
}

void GamePlaythrough::Open(int level, std::uint32_t seed) {
    // Seeded before the load, so that random draws made while the scene starts follow from the
    // seed.
    Random::InitState(seed);
    GlobalData::SetCurrentLevel(level);
    SceneManager::LoadScene(GAME_SCENE);
    Frames(2);
}

void GamePlaythrough::DragTwelve(int colour) {
    std::string drag = "drag";
    for (int c = 0; c < 6; ++c) {
        Console::Execute("place 0 " + std::to_string(c) + " 1 " + std::to_string(colour));
        drag += " 0," + std::to_string(c);
    }
    for (int c = 5; c >= 0; --c) {
        Console::Execute("place 1 " + std::to_string(c) + " 1 " + std::to_string(colour));
        drag += " 1," + std::to_string(c);
    }
    Console::Execute(drag);
}

bool GamePlaythrough::PlayToTheEnd(int idleFrames, int maxChains, const std::function<void()>& beforeEachChain) {
    // The summed waits are cut to whole seconds before becoming frames: 3.5 seconds would give 3 *
    // 60 + 5 = 185.
    Frames(int(GameSceneController::OPENING_WAIT + GameSceneController::BANNER_WAIT) * 60 + 5);
    auto* play = InScene<GameplayController>();
    for (int i = 0; i < maxChains && !play->isEnded; ++i) {
        if (beforeEachChain) beforeEachChain();
        auto chain = BestChain(*InScene<MapController>());
        // A board without a chain gets a second of play to change, and the pass still counts
        // towards maxChains.
        if (chain.empty()) {
            Frames(60);
            continue;
        }
        // The chain 0,0 0,1 becomes "tap 0,0 0,1 0,1".
        if (byTaps) chain.push_back(chain.back());
        std::string command = byTaps ? "tap" : "drag";
        for (auto [r, c] : chain) command += " " + std::to_string(r) + "," + std::to_string(c);
        Console::Execute(command);
        Console::Execute("settle");
        if (idleFrames) Frames(idleFrames);
    }
    FramesUntilPopup();
    Frames(1);
    return play->isEnded;
}

// Gives 0 when a popup already shows, and `limit` when none came up in time.
int GamePlaythrough::FramesUntilPopup(int limit) {
    auto* scene = InScene<GameSceneController>();
    int frames = 0;
    while (frames < limit && !Showing(scene->WinPopup) && !Showing(scene->LosePopup)) Frames(1), ++frames;
    return frames;
}

ReplayPlayer* GamePlaythrough::Watch(const Replay& replay) {
    std::string error;
    EXPECT_TRUE(ReplayPlayer::Queue(replay, error)) << error;
    Random::InitState(12345);  // whatever the generator did since, the replay restores it
    SceneManager::LoadScene(GAME_SCENE);
    Frames(2);
    auto* player = InScene<ReplayPlayer>();
    // Stops after 72,000 frames, twenty minutes of play, and then returns the player unfinished.
    for (int i = 0; i < 60 * 60 * 20 && !player->finished(); ++i) Frames(1);
    return player;
}
