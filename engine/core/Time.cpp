/*
 * Keeps a scaled and an unscaled clock, which Advance moves together while counting the frame. The
 * other methods read or set this shared state.
 */
#include "engine/core/Time.h"

namespace {
float delta = 0;
float unscaledDelta = 0;
// Held in double so that small steps still add up exactly enough when the total is large.
double clock = 0;
double unscaledClock = 0;
float scale = 1;
int targetFps = 60;
std::int64_t frames = 0;
}

float Time::deltaTime() { return delta; }
float Time::unscaledDeltaTime() { return unscaledDelta; }
float Time::time() { return float(clock); }
double Time::timeAsDouble() { return clock; }
float Time::unscaledTime() { return float(unscaledClock); }
float Time::timeScale() { return scale; }
// Time cannot run backwards: a negative scale becomes 0. The new scale shows in deltaTime from the
// next Advance.
void Time::SetTimeScale(float s) { scale = s < 0 ? 0 : s; }
int Time::targetFrameRate() { return targetFps; }
void Time::SetTargetFrameRate(int fps) { targetFps = fps; }
std::int64_t Time::frameCount() { return frames; }

void Time::Advance(float unscaledSeconds) {
    unscaledDelta = unscaledSeconds;
    delta = unscaledSeconds * scale;
    clock += delta;
    unscaledClock += unscaledSeconds;
    ++frames;
}

void Time::Reset() {
    delta = unscaledDelta = 0;
    clock = unscaledClock = 0;
    scale = 1;
    targetFps = 60;
    frames = 0;
}
