#pragma once

#include <cstdint>

// Frame time. The scaled clock stands still while the time scale is 0.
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
