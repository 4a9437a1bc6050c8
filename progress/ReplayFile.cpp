/*
 * Turns a recorded attempt into lines of text and reads such text back under strict checks.
 * Reading first cuts the whole text into lines, then takes the head lines by their position, the
 * touches that follow and the end line. The first fault stops it with a message in error, so a
 * caller gets a complete replay or none. Positions travel as the bits of the float, which spares
 * them the rounding of decimal text.
 */
#include "ReplayFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (;;) {
        std::size_t space = line.find(' ', start);
        // For the last word space is npos, and substr cuts the huge length down to what is left.
        // Two spaces in a row give an empty word, which makes the later word counts or comparisons
        // fail.
        words.push_back(line.substr(start, space - start));
        if (space == std::string_view::npos) return words;
        start = space + 1;
    }
}

template <class T>
bool Number(std::string_view text, T& out, int base = 10) {
    // from_chars would take a minus for a signed type. Refusing it here keeps the numbers at 0 or
    // above, so the frame checks need just an upper bound.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && end == text.data() + text.size();
}

bool Hex(std::string_view text, std::size_t digits) {
    if (text.size() != digits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// memcpy, not std::bit_cast: the browser build's libc++ has none.
std::string FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Eight digits with leading zeros, plus the terminator: 1.0f becomes 3f800000.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", unsigned(bits));
    return text;
}

bool ReadFloat(std::string_view text, float& out) {
    std::uint32_t bits = 0;
    // Hex fixes the length and the case first, as Number alone would accept 3f8.
    if (!Hex(text, 8) || !Number(text, bits, 16)) return false;
    std::memcpy(&out, &bits, sizeof out);
    // Infinity (7f800000) and NaN have valid digits but are no position.
    return std::isfinite(out);
}

// The words of the settings line, each naming a setting that was on.
constexpr std::pair<const char*, bool Replay::Settings::*> SETTING_WORDS[] = {
    {"tap-to-link", &Replay::Settings::tapToLink},
    {"relaxed-clock", &Replay::Settings::relaxedClock},
};

bool ReadSettings(const std::vector<std::string_view>& words, Replay::Settings& out) {
    for (std::size_t i = 1; i < words.size(); ++i) {
        bool known = false;
        // A name matches only while its flag is still off, so a repeated word stays unknown and is
        // refused, as is a word not in the table. The flags must therefore be off on entry.
        for (const auto& [name, on] : SETTING_WORDS)
            if (words[i] == name && !(out.*on)) out.*on = known = true;
        if (!known) return false;
    }
    return true;
}

bool IsOutcome(std::string_view text) { return text == "won" || text == "failed" || text == "left"; }

// The game's version is one short word of plain characters.
bool IsVersion(std::string_view text) {
    if (text.empty() || text.size() > 32) return false;
    for (char c : text)
        if (c < '!' || c > '~') return false;
    return true;
}
}

std::string ReplayFile::Write(const Replay& replay) {
    // Always the newest format: the settings line is always written.
    std::string text = std::string(HEADER) + " " + std::to_string(Replay::FORMAT_VERSION) + "\n";
    // The strings go in as they are. For Read to accept the result, the version must pass
    // IsVersion and the map hash be 16 lower-case hex digits.
    text += "game " + replay.gameVersion + "\n";
    text += "level " + std::to_string(replay.level) + "\n";
    text += "seed " + std::to_string(replay.seed) + " " + std::to_string(replay.draws) + "\n";
    text += "map " + replay.levelHash + "\n";
    text += "settings";
    for (const auto& [name, on] : SETTING_WORDS)
        if (replay.settings.*on) text += std::string(" ") + name;
    text += "\n";
    // A touch that began in frame 12 at (1, 0) becomes b 12 3f800000 00000000.
    for (const Replay::Touch& touch : replay.touches) {
        text += touch.phase;
        text += " " + std::to_string(touch.frame) + " " + FloatBits(touch.x) + " " + FloatBits(touch.y) + "\n";
    }
    text += "end " + replay.outcome + " " + std::to_string(replay.endFrame) + " " + std::to_string(replay.score) + " " +
            replay.boardHash + "\n";
    return text;
}

std::optional<Replay> ReplayFile::Read(std::string_view text, std::string& error) {
    if (text.size() > MAX_BYTES) return error = "the file is too large for a replay", std::nullopt;
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        // Each line needs its own line feed, the last one too; that is how a file cut in the
        // middle of a line shows.
        if (end == std::string_view::npos) return error = "the file is cut off (its last line is unfinished)", std::nullopt;
        if (end > 0 && text[end - 1] == '\r')
            return error = "line " + std::to_string(lines.size() + 1) +
                           ": the line ends in a carriage return (the file was saved with CR LF line ends)",
                   std::nullopt;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // The first format's head, and an end line.
    if (lines.size() < 6) return error = "the file is cut off (too few lines)", std::nullopt;

    Replay replay;
    auto bad = [&](std::size_t index, const std::string& why) {
        error = "line " + std::to_string(index + 1) + ": " + why;
        return std::nullopt;
    };
    // An empty result stands for a wrong key or word count, so callers test empty() before they
    // index.
    auto head = [&](std::size_t index, std::string_view key, std::size_t words) {
        std::vector<std::string_view> parts = Split(lines[index]);
        if (parts.size() != words || parts[0] != key) parts.clear();
        return parts;
    };

    auto header = Split(lines[0]);
    // The format is read from the third word, so HEADER itself has to make up the first two.
    if (lines[0].substr(0, std::string_view(HEADER).size()) != HEADER || header.size() != 3)
        return bad(0, "not a replay file");
    if (!Number(header[2], replay.format) || replay.format < 1 || replay.format > Replay::FORMAT_VERSION)
        return bad(0, "replay format " + std::string(header[2]) + " is not one of the formats 1 to " +
                          std::to_string(Replay::FORMAT_VERSION) + " this game reads");
    // Format 1 has no settings line.
    const std::size_t HEAD_LINES = replay.format == 1 ? 5 : 6;
    // The earlier test asked for six lines. A format 2 file of six would pass it and have its
    // settings line taken for the end line as well.
    if (lines.size() < HEAD_LINES + 1) return error = "the file is cut off (too few lines)", std::nullopt;
    auto game = head(1, "game", 2);
    if (game.empty() || !IsVersion(game[1])) return bad(1, "expected \"game VERSION\"");
    replay.gameVersion = game[1];
    auto level = head(2, "level", 2);
    if (level.empty() || !Number(level[1], replay.level) || replay.level < 1 || replay.level > 999)
        return bad(2, "expected \"level N\" with N from 1 to 999");
    auto seed = head(3, "seed", 3);
    if (seed.empty() || !Number(seed[1], replay.seed) || !Number(seed[2], replay.draws) || replay.draws > MAX_DRAWS)
        return bad(3, "expected \"seed SEED DRAWS\" with at most " + std::to_string(MAX_DRAWS) + " draws");
    auto map = head(4, "map", 2);
    if (map.empty() || !Hex(map[1], 16)) return bad(4, "expected \"map HASH\" with 16 hex digits");
    replay.levelHash = map[1];
    if (replay.format >= 2) {
        auto settings = Split(lines[5]);
        if (settings[0] != "settings" || !ReadSettings(settings, replay.settings))
            return bad(5, "expected \"settings\" followed by the settings that were on, each once (tap-to-link, relaxed-clock)");
    }

    const std::size_t last = lines.size() - 1;
    int lastFrame = 0;
    // lastFrame starts at 0, which is also a valid first frame; without this flag a first touch in
    // frame 0 would be refused as a second one.
    bool touched = false;
    for (std::size_t i = HEAD_LINES; i < last; ++i) {
        auto parts = Split(lines[i]);
        Replay::Touch touch;
        if (parts.size() != 4 || parts[0].size() != 1 || std::string_view("bme").find(parts[0][0]) == std::string_view::npos)
            return bad(i, "expected a touch \"b|m|e FRAME X Y\"");
        touch.phase = parts[0][0];
        if (!Number(parts[1], touch.frame) || touch.frame > MAX_FRAME) return bad(i, "the frame is not a number from 0 to " + std::to_string(MAX_FRAME));
        // Frames must rise strictly: 5 then 7 passes, 7 then 5 fails here and 5 then 5 at the next
        // test.
        if (touched && touch.frame < lastFrame) return bad(i, "the touches go back in time");
        if (touched && touch.frame == lastFrame)
            return bad(i, "a second touch in frame " + std::to_string(touch.frame) + " (the game takes one touch a frame)");
        if (!ReadFloat(parts[2], touch.x) || !ReadFloat(parts[3], touch.y)) return bad(i, "a position is not 8 hex digits of a finite number");
        lastFrame = touch.frame;
        touched = true;
        replay.touches.push_back(touch);
    }

    auto end = head(last, "end", 5);
    // A file cut between two touches has a touch as its last line and ends up here.
    if (end.empty()) return bad(last, "the file is cut off (no end line)");
    if (!IsOutcome(end[1])) return bad(last, "the outcome is not won, failed or left");
    replay.outcome = end[1];
    if (!Number(end[2], replay.endFrame) || replay.endFrame > MAX_FRAME)
        return bad(last, "the end frame is not a number from 0 to " + std::to_string(MAX_FRAME));
    // A touch in the end frame itself is allowed: last touch 40 and end 40 pass, end 39 does not.
    // Without touches lastFrame is still 0, so the test cannot fail.
    if (replay.endFrame < lastFrame)
        return bad(last, "a touch comes after the end (frame " + std::to_string(lastFrame) + ", the end at " +
                             std::to_string(replay.endFrame) + ")");
    if (!Number(end[3], replay.score)) return bad(last, "the score is not a whole number");
    if (end[4] != "-" && !Hex(end[4], 16)) return bad(last, "the board hash is not 16 hex digits or -");
    replay.boardHash = end[4];
    return replay;
}
