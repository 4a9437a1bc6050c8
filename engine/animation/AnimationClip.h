#pragma once

#include <functional>
#include <string>
#include <vector>

// A clip as data: keyframed tracks and named events over `length` seconds.
// The animation subsystem fills in the track kinds and sampling.
struct AnimationClip {
    enum class Wrap { Once, Loop, ClampForever };

    struct Event {
        float time = 0;
        std::string operation;  // called on the playing object (see Animation::OnEvent)
    };

    std::string name;
    float length = 0;
    Wrap wrap = Wrap::Once;
    std::vector<Event> events;
};
