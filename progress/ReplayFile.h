#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Replay.h"

// A replay's text: a header line, one "key value" line each for the game's version, the level,
// the seed and the level data's hash, a "settings" line naming the settings that were on (none
// in format 1, whose files have no such line), one line per touch ("b FRAME X Y", positions as the bits of
// the float in hex, so they read back exactly), and an end line. The game reads at most one touch a
// frame, so no two touches share a frame.
class ReplayFile {
public:
    // Files larger than this are refused unread: a long attempt of a few hundred strokes is some
    // tens of kilobytes.
    static constexpr std::size_t MAX_BYTES = 4 << 20;
    // An hour of running play; the recorder keeps no attempt longer than that, and a replay plays
    // no longer than its frames.
    static constexpr int MAX_FRAME = 60 * 60 * 60;
    static constexpr std::uint64_t MAX_DRAWS = 100'000'000;

    static std::string Write(const Replay& replay);
    // Nothing, with the reason in `error`, for any text the game did not write: a damaged,
    // truncated or hostile file never gives a half-read replay.
    static std::optional<Replay> Read(std::string_view text, std::string& error);

    static constexpr const char* HEADER = "chainlings replay";
};
