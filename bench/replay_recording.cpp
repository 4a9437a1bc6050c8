#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/automation/EngineCommands.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Screen.h"
#include "play/GameplayController.h"
#include "play/GlobalData.h"
#include "play/ReplayRecorder.h"
#include "progress/PlayerPrefs.h"
#include "progress/ReplayFile.h"
#include "progress/ReplayStore.h"
#include "scenes/GameSceneBoard.h"

namespace {
// The game scene of level 2, headless, in play; its attempt is being recorded.
struct LevelInPlay {
    GameplayController* play = nullptr;
    ReplayRecorder* recorder = nullptr;

    LevelInPlay() {
        Engine::Reset();
        Log::SetEchoToStderr(false);
        Resources::UseDataDir(CHAINLINGS_DATA_DIR);
        Application::SetHeadless(true);
        Screen::SetSize(480, 800);
        PlayerPrefs::SetDataDirectory("/tmp/chainlings-bench-replays");
        Random::InitState(1);
        RegisterGameScene();
        GlobalData::SetCurrentLevel(2);
        SceneManager::LoadScene(GAME_SCENE);
        RunConsoleFrames(6 * 60);
        for (const auto& root : SceneManager::activeScene()->roots()) {
            if (!play) play = root->GetComponentInChildren<GameplayController>();
            if (!recorder) recorder = root->GetComponentInChildren<ReplayRecorder>();
        }
    }
    ~LevelInPlay() {
        Engine::Reset();
        ReplayStore::WaitForWrites();
    }
};

// A frame of play waiting for a touch, with the recorder on (1) and off (0): the difference is
// what recording costs a frame without input.
void BM_WaitingFrame(benchmark::State& state) {
    LevelInPlay level;
    level.recorder->SetEnabled(state.range(0) != 0);
    for (auto _ : state) RunConsoleFrames(1);
    state.SetLabel(state.range(0) ? "recording" : "not recording");
}
BENCHMARK(BM_WaitingFrame)->Arg(0)->Arg(1)->Iterations(20000);

// What a frame with a touch adds: the touch appended to the attempt.
void BM_RecordTouch(benchmark::State& state) {
    LevelInPlay level;
    Vector3 at{0.4f, -0.4f, 0};
    for (auto _ : state) {
        level.play->touchListener(TouchPhase::Moved, at);
        at.x += 0.001f;
    }
    benchmark::DoNotOptimize(level.recorder->attempt().touches.size());
}
BENCHMARK(BM_RecordTouch)->Iterations(200000);

Replay TypicalAttempt() {
    Replay replay;
    replay.gameVersion = "0.1";
    replay.level = 2;
    replay.levelHash = "0123456789abcdef";
    // 20 chains of 5 pieces: a press, four moves and a release each.
    for (int chain = 0; chain < 20; ++chain)
        for (int step = 0; step < 6; ++step)
            replay.touches.push_back({chain * 40 + step, step == 0 ? 'b' : step == 5 ? 'e' : 'm', 0.1f * float(step), -0.7f});
    replay.outcome = "won";
    replay.endFrame = 800;
    replay.score = 12000;
    replay.boardHash = "fedcba9876543210";
    return replay;
}

// The text made on the main thread when an attempt ends (the file is written on another).
void BM_WriteAttemptText(benchmark::State& state) {
    const Replay replay = TypicalAttempt();
    std::size_t bytes = 0;
    for (auto _ : state) bytes = ReplayFile::Write(replay).size();
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WriteAttemptText);

void BM_ReadAttemptText(benchmark::State& state) {
    const std::string text = ReplayFile::Write(TypicalAttempt());
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(ReplayFile::Read(text, error));
}
BENCHMARK(BM_ReadAttemptText);
}  // namespace

BENCHMARK_MAIN();
