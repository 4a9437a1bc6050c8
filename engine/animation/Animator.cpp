/*
 * Plays a state from its own clip or else from the object's Animation, recording the name even
 * when neither has it.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"

void Animator::Play(const std::string& stateName) {
    state = stateName;
    if (HasClip(stateName)) {
        PlayClip(stateName, true);
        return;
    }
    auto* animation = gameObject().GetComponent<Animation>();
    if (!animation || !animation->HasClip(stateName)) {
        Log::Warning("No state \"" + stateName + "\" on the animator of " + gameObject().name());
        return;
    }
    // The call below passes no restart, so the time is rewound here.
    if (AnimationState* s = (*animation)[stateName]) s->time = 0;
    animation->Play(stateName);
}
