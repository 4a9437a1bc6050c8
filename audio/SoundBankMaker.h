#pragma once

#include <chrono>
#include <optional>

#include "engine/objects/Component.h"

// Has the sound bank make its clips once the first frame is on screen, so the synthesis never
// delays it; without a worker thread it makes them a share of each drawn frame's time.
class SoundBankMaker : public Component {
public:
    // Of the time since the last frame, what the sounds may take in the next one, and at most.
    static constexpr double SHARE_OF_A_FRAME = 0.4;
    static constexpr double SECONDS_A_FRAME = 0.012;
    // While a scene waits for a clip, most of each frame goes to it.
    static constexpr double SECONDS_A_FRAME_WAITED = 0.025;
    // Milliseconds of a frame's spread work the sounds leave to the art (FrameBudget).
    static constexpr double ART_MS = 5;

protected:
    void Update() override;

private:
    bool started = false;
    bool worker = false;
    std::optional<std::chrono::steady_clock::time_point> lastMade;
};
