#pragma once

#include "engine/objects/Component.h"

// On an effect holder: a one-shot effect clip ends with the event "StoreToObjectPool", which puts
// the holder back into the pool.
class AnimationEffectController : public Component {
public:
    void StoreToObjectPool();

protected:
    void Awake() override;
};
