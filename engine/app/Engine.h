#pragma once

#include <functional>

// One frame of the game, in a fixed order:
//  1. time advances; 2. input is latched; 3. Start, then Update of every active component;
//  4. routines whose wait is over resume; 5. animations advance; 6. the frame is drawn;
//  7. end-of-frame routines resume; 8. deferred destruction, then a requested scene load.
class Engine {
public:
    // Every frame of the game lasts this long, headless, in a window and in a browser.
    static constexpr float STEP_SECONDS = 1.0f / 60.0f;

    static void Step(float unscaledSeconds);

    // Subsystems fill the animation and drawing phases.
    static void SetAnimatePhase(std::function<void()> phase);
    static void SetDrawPhase(std::function<void()> phase);

    // Tears the world down (tests, shutdown).
    static void Reset();
};
