#include <benchmark/benchmark.h>

#include "scenes/EffectClips.h"
#include "engine/animation/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float FRAME = 1.0f / 60.0f;

// A board's worth of looping effects (bombs burning, blitzes glowing, selected minerals): the
// animation phase's cost per frame with that many clips playing.
void LoopingEffects(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine::Reset();
    const auto& states = EffectClips::EffectHolderStates();
    for (int i = 0; i < int(state.range(0)); ++i) {
        auto* holder = GameObject::Create("AnimEffect");
        holder->AddComponent<SpriteRenderer>();
        auto* animator = holder->AddComponent<Animator>();
        EffectClips::AddEffectHolderStates(*animator);
        animator->Play(states[std::size_t(i) % 4]);  // the four looping states
    }
    Engine::Step(FRAME);
    for (auto _ : state) Engine::Step(FRAME);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Reset();
}
BENCHMARK(LoopingEffects)->Arg(48)->Arg(200);
}

BENCHMARK_MAIN();
