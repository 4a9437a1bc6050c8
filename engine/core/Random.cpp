/*
 * Draws numbers from a Mersenne Twister and turns them into ranges and fractions with its own
 * arithmetic. The static methods share one engine through generator, which counts each raw draw,
 * so that seed and count together describe the state. A Stream uses the same helpers on its own
 * engine and leaves that count alone.
 */
#include "engine/core/Random.h"

#include <random>

namespace {
// Lemire's unbiased bounded draw.
template <class Next>
std::uint32_t Bounded(Next& next, std::uint32_t bound) {
    std::uint64_t m = std::uint64_t(next()) * bound;
    auto low = std::uint32_t(m);
    if (low < bound) {
        // This is 2^32 modulo bound, 4 for a bound of 6. Redrawing while low is below it gives
        // each result equally many raw values.
        std::uint32_t threshold = std::uint32_t(-bound) % bound;
        while (low < threshold) {
            m = std::uint64_t(next()) * bound;
            low = std::uint32_t(m);
        }
    }
    return std::uint32_t(m >> 32);
}

template <class Next>
int RangeOf(Next& next, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The 64-bit difference holds even the span from the lowest int to the highest.
    auto span = std::uint32_t(std::int64_t(maxExclusive) - minInclusive);
    return int(std::int64_t(minInclusive) + Bounded(next, span));
}

template <class Next>
float ValueOf(Next& next) {
    // The top 24 bits fit a float exactly, and dividing by the largest of them makes both 0 and 1
    // possible.
    return float(next() >> 8) / float((1u << 24) - 1);
}

std::mt19937 engine(1);
Random::Position at;

std::uint32_t generator() {
    ++at.draws;
    return engine();
}
}

void Random::InitState(std::uint32_t seed) {
    engine.seed(seed);
    at = {seed, 0};
}

Random::Position Random::position() { return at; }

void Random::Restore(Position position) {
    InitState(position.seed);
    // Skips the draws already made; InitState has set the count to 0, so it is put back
    // afterwards.
    engine.discard(position.draws);
    at.draws = position.draws;
}

int Random::Range(int minInclusive, int maxExclusive) { return RangeOf(generator, minInclusive, maxExclusive); }

float Random::value() { return ValueOf(generator); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Stream::Range(int minInclusive, int maxExclusive) { return RangeOf(engine, minInclusive, maxExclusive); }

float Random::Stream::value() { return ValueOf(engine); }

float Random::Stream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}
