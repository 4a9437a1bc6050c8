#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One attempt at a level, as much as it takes to play it again exactly: where the random
// generator stood when the level was set up, and every touch the level took, by the frame of
// running play it came in.
struct Replay {
    // Format 2 added the settings line; a file of format 1 was played with those settings off.
    static constexpr int FORMAT_VERSION = 2;

    // The player's settings that change what the same touches do. A watched replay plays with
    // these, whatever the player's own are.
    struct Settings {
        bool tapToLink = false;     // a touch that stays on its piece keeps the chain for the next
        bool relaxedClock = false;  // a time level gives half its seconds again
        bool operator==(const Settings&) const = default;
    };

    struct Touch {
        int frame = 0;
        char phase = 'b';  // b began, m moved, e ended
        float x = 0;       // world position
        float y = 0;
        bool operator==(const Touch&) const = default;
    };

    int format = FORMAT_VERSION;
    std::string gameVersion;
    int level = 0;
    std::uint32_t seed = 0;
    std::uint64_t draws = 0;  // draws already made from the seed when the level was set up
    std::string levelHash;    // of the level's map and settings rows
    Settings settings;
    std::vector<Touch> touches;

    // How the attempt ended: "won", "failed" or "left" (the scene was left first).
    std::string outcome = "left";
    int endFrame = 0;
    int score = 0;
    std::string boardHash = "-";  // "-" when the board was still moving when the attempt ended

    bool operator==(const Replay&) const = default;
};
