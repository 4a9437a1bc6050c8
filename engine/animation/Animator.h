#pragma once

#include <memory>
#include <string>

#include "engine/animation/Animation.h"

// A state animator: plays a named state, each state being one clip of the object's Animation.
class Animator : public Component {
public:
    // Plays the state from its start.
    void Play(const std::string& stateName);
    const std::string& currentState() const { return state; }

private:
    std::string state;
};
