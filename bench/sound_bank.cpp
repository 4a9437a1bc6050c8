/*
 * Times how sound clips are made and mixed, with Google Benchmark. The clips are made in three
 * ways: through SoundBank's load and wait, by direct calls for the effects and the two music
 * loops, and in steps of 1024 samples cut into frame-sized slices. The last benchmark leaves clip
 * making aside and times the mixer with a constant tone. Where one duration is not enough, the
 * result goes into named counters beside the benchmark's own time.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "audio/MusicLoops.h"
#include "audio/SoundBank.h"
#include "audio/SoundBankMaker.h"
#include "audio/SoundEffects.h"
#include "engine/audio/AudioMixer.h"

namespace {
// What the first frame pays (clips allocated, worker started), and how long until every clip is made.
void BM_LoadThenReady(benchmark::State& state) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        SoundBank::Load();
        auto loaded = std::chrono::steady_clock::now();
        SoundBank::WaitUntilReady();
        auto ready = std::chrono::steady_clock::now();
        // Both counters run from the same start, so ready_ms includes load_ms; subtract them to
        // get the wait alone.
        state.counters["load_ms"] = std::chrono::duration<double, std::milli>(loaded - start).count();
        state.counters["ready_ms"] = std::chrono::duration<double, std::milli>(ready - start).count();
    }
}
// The counters are assigned, not summed, so a second iteration would overwrite the figures of the
// first load.
BENCHMARK(BM_LoadThenReady)->Iterations(1)->Unit(benchmark::kMillisecond);

// One iteration makes the whole list, so the reported time is for all effects together.
// DoNotOptimize keeps the compiler from dropping clips that nothing reads.
void BM_AllEffects(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& effect : SoundEffects::All()) benchmark::DoNotOptimize(effect.Make());
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

void BM_MenuMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MusicLoops::Menu());
}
BENCHMARK(BM_MenuMusic)->Unit(benchmark::kMillisecond);

void BM_GameMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MusicLoops::Game());
}
BENCHMARK(BM_GameMusic)->Unit(benchmark::kMillisecond);

// Made a slice a frame (no threads): how many frames of SoundBankMaker::SECONDS_A_FRAME until
// every clip is made, and the longest stretch of 1024 samples (what a frame pays past its share).
void BM_MadeBetweenFrames(benchmark::State& state) {
    for (auto _ : state) {
        double longest = 0;
        int frames = 0;
        // The scores are set up before the step clock starts, so this work counts in the
        // benchmark's own time but in neither counter.
        std::vector<Synth> scores;
        for (const auto& effect : SoundEffects::All()) scores.push_back(effect.Score());
        scores.push_back(MusicLoops::MenuScore());
        scores.push_back(MusicLoops::GameScore());
        // Carried from one score to the next, so a frame that finishes a clip spends the rest of
        // its slice on the following one.
        double inSlice = 0;
        for (Synth& score : scores) {
            for (bool done = false; !done;) {
                auto start = std::chrono::steady_clock::now();
                done = score.Make(1024);
                double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                longest = std::max(longest, ms);
                inSlice += ms;
                // The slice is checked after a step, so a frame can overrun by part of one step:
                // with a 4 ms slice and 1.5 ms steps it closes after the third, at 4.5 ms. The
                // excess is not charged to the next frame.
                if (inSlice >= SoundBankMaker::SECONDS_A_FRAME * 1000) {
                    ++frames;
                    inSlice = 0;
                }
            }
        }
        // The extra one counts the last slice, which the loop leaves open.
        state.counters["frames"] = frames + 1;
        state.counters["longest_step_ms"] = longest;
    }
}
BENCHMARK(BM_MadeBetweenFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// One device buffer of the mixer with state.range(0) voices playing.
void BM_MixDeviceBuffer(benchmark::State& state) {
    auto clip = std::make_shared<AudioClip>("tone", std::vector<float>(44100, 0.1f));
    std::vector<std::shared_ptr<AudioMixer::Voice>> voices;
    for (int i = 0; i < state.range(0); ++i) {
        auto v = AudioMixer::AddVoice();
        // The fields are set under the mixer's lock, which the guard gives back at the end of each
        // pass, before the next AddVoice.
        auto guard = AudioMixer::lock();
        v->clip = clip;
        // Looping keeps the one-second-scale clip from running out while the iterations repeat.
        v->loop = true;
        v->playing = true;
        voices.push_back(v);
    }
    std::vector<float> out(1024);
    for (auto _ : state) {
        AudioMixer::Mix(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    // The mixer outlives this function, so voices left in it would add to the load of the next
    // run, such as the 16-voice one after the 2-voice one.
    for (auto& v : voices) AudioMixer::RemoveVoice(v);
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(2)->Arg(16)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
