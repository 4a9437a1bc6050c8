#include <benchmark/benchmark.h>

#include <SDL.h>

#include "scenes/LevelSelectLayout.h"
#include "scenes/Showcase.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Resources.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace {
constexpr float FRAME = 1.0f / 60.0f;

// A scene (the showcase: every sprite of the atlases, each with its label) drawn off screen at
// 480 × 800 by the software renderer, as screenshots and the headless build draw it.
class Offscreen {
public:
    explicit Offscreen(const char* scene) {
        Log::SetEchoToStderr(false);
        Engine::Reset();
        Resources::UseDataDir(CHAINLINGS_DATA_DIR);
        RegisterShowcaseScene();
        RegisterLevelSelectScene();
        SceneManager::LoadScene(scene);
        SceneManager::ApplyPendingLoad();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        Renderer::DrawFrame(renderer, 480, 800);  // uploads the atlases and bakes the label sizes
    }
    ~Offscreen() {
        TextureCache::Forget(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        Engine::Reset();
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

void ShowcaseDraw(benchmark::State& state) {
    Offscreen target(SHOWCASE_STILL_SCENE);
    for (auto _ : state) Renderer::DrawFrame(target.renderer, 480, 800);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ShowcaseDraw)->Unit(benchmark::kMillisecond);

// Frames as the window runs them: the frame loop, then a full draw only when something changed.
// Counts the frames drawn.
void RunFrames(benchmark::State& state, const char* scene) {
    Offscreen target(scene);
    Redraw::Take();
    int drawn = 0;
    for (auto _ : state) {
        Engine::Step(FRAME);
        if (Redraw::Take()) {
            Renderer::DrawFrame(target.renderer, 480, 800);
            ++drawn;
        }
    }
    state.counters["drawn"] = drawn;
    state.SetItemsProcessed(state.iterations());
}

// The showcase playing every clip: every frame is drawn.
void ShowcasePlayingFrame(benchmark::State& state) { RunFrames(state, SHOWCASE_SCENE); }
BENCHMARK(ShowcasePlayingFrame)->Unit(benchmark::kMillisecond);

// The still showcase: nothing changes, so nothing is drawn.
void ShowcaseStillFrame(benchmark::State& state) { RunFrames(state, SHOWCASE_STILL_SCENE); }
BENCHMARK(ShowcaseStillFrame)->Unit(benchmark::kMicrosecond);

// The level map once it has opened: a chapter, its stretch of road, 24 buttons and the header.
void LevelMapDraw(benchmark::State& state) {
    Offscreen target("LevelSelect");
    for (int frame = 0; frame < 3; ++frame) Engine::Step(FRAME);
    for (auto _ : state) Renderer::DrawFrame(target.renderer, 480, 800);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LevelMapDraw)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
