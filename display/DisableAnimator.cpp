#include "DisableAnimator.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/objects/Template.h"

DisableAnimator::DisableAnimator() {
    ExposeOperation("disableAnimator", [this] { disableAnimator(); });
    ExposeOperation("Suicide", [this] { Suicide(); });
}

void DisableAnimator::Start() { LookUp(); }

void DisableAnimator::LookUp() {
    animator = GetComponent<Animator>();
    animationA = GetComponent<Animation>();
    lookedUp = true;
}

void DisableAnimator::disableAnimator() {
    // Called before Start (a clip event or a button on the first frame): look the players up now
    // rather than miss one that is there.
    if (!lookedUp) LookUp();
    if (animator) animator->SetEnabled(false);
    if (GetComponent<Animation>()) {
        if (!animationA) animationA = GetComponent<Animation>();
        animationA->SetEnabled(false);
    }
}

void DisableAnimator::Suicide() {
    disableAnimator();
    Destroy(&gameObject(), SUICIDE_DELAY);
}
