#include "engine/animation/Animator.h"

#include "engine/objects/GameObject.h"

void Animator::Play(const std::string& stateName) {
    state = stateName;
    if (auto* animation = gameObject().GetComponent<Animation>()) {
        if (AnimationState* s = (*animation)[stateName]) s->time = 0;
        animation->Play(stateName);
    }
}
