#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/routines/Waits.h"

namespace {
constexpr float FRAME = 1.0f / 60.0f;

// A typical busy object: it moves a little every frame and runs a routine that waits a frame
// each step.
class Wanderer : public Component {
public:
    int steps = 0;

    Routine Walk() {
        for (;;) {
            ++steps;
            co_await WaitForNextFrame();
        }
    }

protected:
    void Start() override { StartCoroutine(Walk()); }
    void Update() override {
        Vector3 p = transform().localPosition();
        transform().SetLocalPosition({p.x + 0.001f, p.y, p.z});
    }
};

// As a headless run sets the loop up: the draw phase is in place (it hands input to the widgets
// and draws only when a screenshot asks).
void Prepare() {
    Log::SetEchoToStderr(false);
    Renderer::InstallDrawPhase();
    Engine::Reset();
}

void EmptyFrame(benchmark::State& state) {
    Prepare();
    for (auto _ : state) Engine::Step(FRAME);
    state.SetItemsProcessed(state.iterations());
    Engine::Reset();
}
BENCHMARK(EmptyFrame);

void BusyFrame(benchmark::State& state) {
    Prepare();
    auto count = int(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("Wanderer")->AddComponent<Wanderer>();
    Engine::Step(FRAME);
    for (auto _ : state) Engine::Step(FRAME);
    state.SetItemsProcessed(state.iterations());
    Engine::Reset();
}
BENCHMARK(BusyFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
