#pragma once

#include <cstdint>

// Frame time. Every frame lasts a fixed step of 1/60 s in every target (a window or a page runs
// as many as real time calls for), so the delta is 1/60 s times the time scale. The scaled clock
// stands still while the time scale is 0.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static std::int64_t frameCount();

    // Engine only: start a new frame that lasted `unscaledSeconds`.
    static void Advance(float unscaledSeconds);
    static void Reset();
};
