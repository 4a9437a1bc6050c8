#pragma once

#include "engine/animation/Animatable.h"
#include "engine/objects/Component.h"

class Animation;
class Animator;

// Switches off the animation players of its object, and can remove the object shortly after.
// Clips call both operations by name ("disableAnimator", "Suicide").
class DisableAnimator : public Component, public Animatable {
public:
    DisableAnimator();

    void disableAnimator();
    // disableAnimator(), then the object goes 0.1 s later.
    void Suicide();

    static constexpr float SUICIDE_DELAY = 0.1f;

protected:
    void Start() override;

private:
    void LookUp();

    Animator* animator = nullptr;
    Animation* animationA = nullptr;
    bool lookedUp = false;
};
