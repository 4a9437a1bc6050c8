/*
 * Tells how many milliseconds of a frame's allowance remain since Start: 10 with 4 spent gives 6,
 * an overrun gives 0, and before the first Start the whole allowance is left.
 */
#include "engine/core/FrameBudget.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace {
std::optional<std::chrono::steady_clock::time_point> started;
}

void FrameBudget::Start() { started = std::chrono::steady_clock::now(); }

double FrameBudget::LeftMs(double until) {
    if (!started) return until;
    const double spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *started).count();
    return std::max(0.0, until - spent);
}
