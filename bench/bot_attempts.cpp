// The level bot's speed on one core: whole attempts of levels from every chapter, played by the
// real game headless, as the sweep's workers play them. The sweep itself reports the same two
// rates over all its workers (tools/levels_measure.sh).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "LevelSweep.h"
#include "BotPlayer.h"
#include "engine/core/Resources.h"

namespace {
const int LEVELS[] = {1, 12, 30, 55, 80, 100, 120};

void StartOnce() {
    static const bool started = [] {
        Resources::UseDataDir(CHAINLINGS_DATA_DIR);
        const auto data = std::filesystem::temp_directory_path() / "chainlings-bench-bot";
        LevelSweep::StartGame(std::string(CHAINLINGS_ASSET_DIR), data.string());
        return true;
    }();
    (void)started;
}

void BM_BotAttempts(benchmark::State& state) {
    StartOnce();
    const auto policy = state.range(0) == 0 ? BotPlayer::Policy::Greedy : BotPlayer::Policy::Random;
    long attempts = 0;
    std::int64_t frames = 0;
    int round = 0;
    for (auto _ : state) {
        for (int level : LEVELS) {
            auto result = LevelSweep::PlayAttempt(level, policy, BotPlayer::DEFAULT_THINK_SECONDS,
                                                  LevelSweep::AttemptSeed(1, level, round));
            frames += result.frames;
            ++attempts;
        }
        ++round;
    }
    state.SetLabel(BotPlayer::PolicyName(policy));
    state.counters["attempts/s/core"] = benchmark::Counter(double(attempts), benchmark::Counter::kIsRate);
    state.counters["frames/s/core"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
}

BENCHMARK(BM_BotAttempts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
