#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/app/Engine.h"
#include "engine/core/Redraw.h"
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
    bool any = false;
    for (auto& p : snapshot) {
        if (!p || !p->isActiveAndEnabled() || !p->isPlaying()) continue;
        p->Advance(dt);
        // A frozen clock (time scale 0) changes nothing on screen.
        any = any || dt != 0;
    }
    if (any) Redraw::Request();
}
