#pragma once

#include <cstdint>
#include <random>

// The one random generator of the game. A seed and the same input reproduce a game exactly, on
// every platform: the draws do not depend on the standard library's distributions.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float value();

    // Where the generator stands: the seed it was last given and the draws made since. Restoring
    // a position replays the same sequence from there on.
    struct Position {
        std::uint32_t seed = 1;
        std::uint64_t draws = 0;
    };
    static Position position();
    static void Restore(Position at);

    // A generator of its own with the same draws for a seed, for choices that must leave the
    // game's sequence untouched (a bot player's).
    class Stream {
    public:
        explicit Stream(std::uint32_t seed) : engine(seed) {}
        int Range(int minInclusive, int maxExclusive);
        float Range(float minInclusive, float maxInclusive);
        float value();

    private:
        std::mt19937 engine;
    };
};
