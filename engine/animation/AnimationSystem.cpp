#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/app/Engine.h"
#include "engine/core/Time.h"

namespace {
std::vector<AnimationPlayer*> players;  // creation order
bool installed = false;
}

void AnimationSystem::Register(AnimationPlayer& player) {
    if (!installed) {
        Engine::SetAnimatePhase(&AnimationSystem::AdvanceAll);
        installed = true;
    }
    players.push_back(&player);
}

void AnimationSystem::Unregister(AnimationPlayer& player) { std::erase(players, &player); }

void AnimationSystem::AdvanceAll() {
    // Events may make, activate or deactivate players: walk a snapshot and skip what died meanwhile.
    std::vector<Ref<AnimationPlayer>> snapshot(players.begin(), players.end());
    float dt = Time::deltaTime();
    // What a clip writes asks for a frame itself, only when it changes: a clip held at its last
    // pose, or frozen by time scale 0, draws nothing new.
    for (auto& p : snapshot) {
        if (!p || !p->isActiveAndEnabled() || !p->isPlaying()) continue;
        p->Advance(dt);
    }
}
