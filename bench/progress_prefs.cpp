#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/automation/Console.h"
#include "engine/core/Log.h"
#include "progress/PlayerPrefs.h"
#include "progress/PrefsCommands.h"
#include "progress/PrefsFile.h"

namespace {
// A table of `entries` keys in the store, as a long-played save holds.
void FillStore(int entries) {
    static bool ready = [] {
        Log::SetEchoToStderr(false);
        PlayerPrefs::SetDataDirectory((std::filesystem::temp_directory_path() / "chainlings-bench-prefs").string());
        RegisterPrefsCommands();
        return true;
    }();
    (void)ready;
    PlayerPrefs::Unload();
    for (int i = 0; i < entries; ++i) PlayerPrefs::SetInt("LevelStar-" + std::to_string(i), i % 4);
}

// The console's answer to `prefs`: one pass over the table.
void PrefsAnswer(benchmark::State& state) {
    FillStore(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Console::Execute("prefs"));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(PrefsAnswer)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Unit(benchmark::kMillisecond)->Complexity();

// Reading a damaged file of one-field records: each is skipped, and only the first few are logged.
void DamagedFileRead(benchmark::State& state) {
    std::string text = "kept : 1 : System.Int32";
    for (int i = 0; i < state.range(0); ++i) text += " ; x";
    for (auto _ : state) {
        benchmark::DoNotOptimize(PrefsFile::Read(text));
        Log::Clear();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(DamagedFileRead)->RangeMultiplier(8)->Range(1 << 12, 1 << 24)->Unit(benchmark::kMillisecond)->Complexity();
}

BENCHMARK_MAIN();
