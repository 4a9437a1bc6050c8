#pragma once

#include "engine/animation/Animatable.h"
#include "engine/objects/Component.h"

// On an effect holder: a one-shot effect clip ends with the event "StoreToObjectPool", which puts
// the holder back into the pool.
class AnimationEffectController : public Component, public Animatable {
public:
    AnimationEffectController();
    void StoreToObjectPool();
};
