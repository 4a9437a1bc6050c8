#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimationPlayer.h"

// A state animator: each state is a clip added under its name; playing a state starts it from its
// beginning. A state it does not hold is played, from its start, on the object's Animation.
class Animator : public AnimationPlayer {
public:
    void Play(const std::string& stateName);
    const std::string& currentState() const { return state; }

private:
    std::string state;
};
