#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/automation/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Redraw.h"
#include "engine/core/Resources.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureCache.h"
#include "play/GameSceneController.h"
#include "play/GlobalData.h"
#include "play/HintController.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressKeys.h"
#include "progress/ReplayStore.h"
#include "scenes/GameSceneBoard.h"
#include "scenes/GameSceneCommands.h"

namespace {
constexpr float FRAME = 1.0f / 60.0f;
constexpr int OPENING_FRAMES = int(GameSceneController::OPENING_WAIT + GameSceneController::BANNER_WAIT) * 60;

// Level 1 as the window plays it on the software renderer: each frame the engine's step, then
// the frame drawn only where it changed into pixels kept from the last one.
class Level {
public:
    Level() {
        Log::SetEchoToStderr(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "chainlings-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder = pattern;
        PlayerPrefs::SetDataDirectory(folder.string());
        PlayerPrefs::Unload();
        PlayerPrefs::SetBool(ProgressKeys::FIRST_LEVEL_GUIDE_SEEN, true);
        Engine::Reset();
        Screen::SetSize(480, 800);
        Resources::UseDataDir(CHAINLINGS_DATA_DIR);
        Application::SetHeadless(true);
        RegisterGameScene();
        RegisterGameSceneCommands();
        // The frames are drawn here, not by the engine's own drawing phase.
        Renderer::HoldDrawing(true);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        shown.format = surface->format->format;
    }
    ~Level() {
        Renderer::HoldDrawing(false);
        Engine::Reset();
        ReplayStore::WaitForWrites();
        GlobalData::UnloadLevelData();
        TextureCache::Forget(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        std::filesystem::remove_all(folder);
    }
    void Open(std::uint32_t seed) {
        Random::InitState(seed);
        GlobalData::SetCurrentLevel(1);
        SceneManager::LoadScene(GAME_SCENE);
        Frames(OPENING_FRAMES + 10);
    }
    // Frames stepped and drawn; the pixels drawn come back.
    long Frames(int count) {
        long pixels = 0;
        for (int i = 0; i < count; ++i) pixels += Frame();
        return pixels;
    }
    // Apart from the frames that set a scene up, for `valgrind --tool=callgrind
    // --toggle-collect='*Measured*'` to count the instructions of those measured alone.
    [[gnu::noinline]] long Measured(int count) { return Frames(count); }
    long Frame() {
        Engine::Step(FRAME);
        TextureCache::PrepareOne(renderer);
        if (!Redraw::Take()) return 0;
        long pixels = 0;
        for (const SDL_Rect& a : Renderer::DrawChanges(renderer, 480, 800, shown, Redraw::TakeWhole()))
            pixels += long(a.w) * long(a.h);
        SDL_RenderFlush(renderer);
        return pixels;
    }

    std::filesystem::path folder;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Renderer::Shown shown;
};

// A level waiting for a touch while its hint pulses a few pieces: a beat of frames an iteration.
void HintPulseFrames(benchmark::State& state) {
    Level level;
    level.Open(1);
    level.Frames(int(HintController::HINT_WAIT * 60) + 60);
    const int beat = int(HintController::PULSE_PERIOD * 60);
    long pixels = 0;
    for (auto _ : state) pixels += level.Measured(beat);
    state.counters["pixels"] = benchmark::Counter(double(pixels) / beat, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * beat);
}
BENCHMARK(HintPulseFrames)->Unit(benchmark::kMillisecond);

// A chain of twelve going off, and its pieces falling in: 150 frames from the release.
void BlastFrames(benchmark::State& state) {
    Level level;
    long pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level.Open(1);
        std::string drag = "drag";
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 6; ++i) {
                int c = row == 0 ? i : 5 - i;
                Console::Execute("place " + std::to_string(row) + " " + std::to_string(c) + " 1 2");
                drag += " " + std::to_string(row) + "," + std::to_string(c);
            }
        state.ResumeTiming();
        Console::Execute(drag);
        pixels += level.Measured(150);
    }
    state.counters["pixels"] = benchmark::Counter(double(pixels) / 150, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * 150);
}
BENCHMARK(BlastFrames)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
