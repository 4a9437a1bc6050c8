/*
 * Pins down the text form of a replay by writing a sample, reading it back and comparing both the
 * values and the text. One sample feeds the whole suite: the round trip runs it under four
 * combinations of settings, the old-format test edits its text back to format 1, and the damage
 * cases each spoil one piece of that text or swap it whole. A refusal has to come with an error
 * holding the expected words, often with a line number, so the order of lines in the sample
 * matters to the cases below.
 */
#include <string>

#include <gtest/gtest.h>

#include "progress/ReplayFile.h"

namespace {
Replay Sample() {
    Replay replay;
    replay.gameVersion = "0.1";
    replay.level = 12;
    // The largest 32-bit value; the HugeSeed case goes one above it and must be refused.
    replay.seed = 4294967295u;
    replay.draws = 1234;
    replay.levelHash = "0123456789abcdef";
    // Frames rise strictly and stay below endFrame, as the reader demands. The coordinates include
    // values with no short decimal form, a tiny one and a negative zero, which a rounding text
    // form would lose.
    replay.touches = {{320, 'b', 0.4f, -0.4f}, {321, 'm', 1.1f, -1.1f}, {322, 'm', -2.175f, 2.9f}, {330, 'e', 1e-7f, -0.0f}};
    replay.outcome = "won";
    replay.endFrame = 340;
    replay.score = 15200;
    replay.boardHash = "fedcba9876543210";
    return replay;
}

// Each case gives the settings and the exact line they must produce. The newlines around it make
// the search match a whole line, so an extra word would fail.
TEST(ReplayFile, WhatIsWrittenReadsBackExactly) {
    struct Case {
        Replay::Settings settings;
        const char* line;
    };
    for (const Case& c : {Case{{false, false}, "\nsettings\n"}, Case{{true, false}, "\nsettings tap-to-link\n"},
                          Case{{false, true}, "\nsettings relaxed-clock\n"},
                          Case{{true, true}, "\nsettings tap-to-link relaxed-clock\n"}}) {
        Replay replay = Sample();
        replay.settings = c.settings;
        std::string text = ReplayFile::Write(replay);
        std::string error;
        auto read = ReplayFile::Read(text, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(*read, replay);
        EXPECT_EQ(text.substr(0, text.find('\n')), "chainlings replay 2");
        // Joining the map line to the settings line also checks that the one directly follows the
        // other.
        EXPECT_NE(text.find(std::string("\nmap 0123456789abcdef") + c.line), std::string::npos) << text;
        // Coordinates are written as the hex bits of the float: 0.4f is 3ecccccd, and -0.4f
        // differs only in the sign bit, giving becccccd.
        EXPECT_NE(text.find("\nb 320 3ecccccd becccccd\n"), std::string::npos) << text;
        // Float equality takes -0.0 for 0.0, but their bits are spelled differently, so comparing
        // the text also notices a sign lost in reading.
        EXPECT_EQ(ReplayFile::Write(*read), text);
    }
}

// A file from before the settings line was played with every such setting off; written again, it
// takes the newest format.
TEST(ReplayFile, AFileOfTheFirstFormatReadsWithTheSettingsOff) {
    Replay replay = Sample();
    // Both settings are on before the line is cut out, so finding them off after reading shows
    // that nothing of them survives elsewhere in the text.
    replay.settings = {true, true};
    std::string text = ReplayFile::Write(replay);
    // The counts are the lengths of the searched strings, 19 for the header and 35 for the
    // settings line with its newline; they must change along with the strings.
    text.replace(text.find("chainlings replay 2"), 19, "chainlings replay 1");
    text.erase(text.find("settings tap-to-link relaxed-clock\n"), 35);
    std::string error;
    auto read = ReplayFile::Read(text, error);
    ASSERT_TRUE(read) << error << "\n" << text;
    EXPECT_EQ(read->format, 1);
    EXPECT_EQ(read->settings, Replay::Settings{});
    EXPECT_EQ(read->touches, replay.touches);
    EXPECT_EQ(read->boardHash, replay.boardHash);
    // The two replays differ only in their format field, so equal text shows that writing does not
    // depend on the format a replay was read from.
    Replay newest = *read;
    newest.format = Replay::FORMAT_VERSION;
    EXPECT_EQ(ReplayFile::Write(*read), ReplayFile::Write(newest));
    EXPECT_NE(ReplayFile::Write(*read).find("\nsettings\n"), std::string::npos);
}

// An empty `from` replaces the whole text with `to`; otherwise only the first match is replaced.
// The reason needs to be just a part of the error.
struct Damage {
    const char* name;
    std::string from, to;  // the sample's text with `from` replaced by `to`
    const char* reason;
};

class DamagedReplay : public testing::TestWithParam<Damage> {};

// A file the game did not write is refused as a whole, with the line and what is wrong with it.
TEST_P(DamagedReplay, IsRefusedWithItsReason) {
    std::string text = ReplayFile::Write(Sample());
    const Damage& damage = GetParam();
    if (!damage.from.empty()) {
        auto at = text.find(damage.from);
        // Stops a case whose text is no longer in the sample, which would otherwise make replace()
        // throw.
        ASSERT_NE(at, std::string::npos) << damage.from;
        text.replace(at, damage.from.size(), damage.to);
    } else {
        text = damage.to;
    }
    std::string error;
    EXPECT_FALSE(ReplayFile::Read(text, error));
    EXPECT_NE(error.find(damage.reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedReplay,
    testing::Values(
        Damage{"Empty", "", "", "too few lines"},
        Damage{"NotAReplay", "", "LevelStar-1 : 2 : System.Int32\n", "too few lines"},
        Damage{"OtherHeader", "chainlings replay 2", "chainlings prefs 2", "line 1: not a replay file"},
        Damage{"NewerFormat", "chainlings replay 2", "chainlings replay 3", "format 3 is not one of the formats 1 to 2"},
        Damage{"FormatZero", "chainlings replay 2", "chainlings replay 0", "format 0 is not one"},
        Damage{"NoSettingsLine", "settings\n", "", "line 6: expected \"settings\""},
        Damage{"UnknownSetting", "settings\n", "settings fast-fingers\n", "line 6: expected \"settings\""},
        Damage{"SettingTwice", "settings\n", "settings tap-to-link tap-to-link\n", "line 6"},
        Damage{"SettingsOfAnOldFile", "chainlings replay 2\n", "chainlings replay 1\n", "line 6: expected a touch"},
        Damage{"CutOffAtTheEnd", "end won 340 15200 fedcba9876543210\n", "", "no end line"},
        Damage{"CutOffMidLine", "fedcba9876543210\n", "fedcba98", "unfinished"},
        Damage{"HugeFrame", "b 320", "b 99999999999999999999", "line 7: the frame is not a number"},
        Damage{"HugeDraws", "seed 4294967295 1234", "seed 4294967295 99999999999", "at most"},
        Damage{"HugeSeed", "seed 4294967295", "seed 4294967296", "line 4"},
        Damage{"LevelZero", "level 12", "level 0", "line 3"},
        Damage{"NegativeScore", "340 15200", "340 -15200", "the score"},
        Damage{"GarbageLine", "m 321 3f8ccccd", "rm -rf / 3f8ccccd", "expected a touch"},
        Damage{"NotAFloat", "b 320 3ecccccd", "b 320 7fc00000", "finite"},
        Damage{"ShortHex", "b 320 3ecccccd", "b 320 3ecc", "8 hex digits"},
        Damage{"BackInTime", "e 330", "e 300", "back in time"},
        Damage{"EndBeforeLastTouch", "end won 340", "end won 10", "a touch comes after the end"},
        Damage{"TwoTouchesInAFrame", "m 322", "m 321", "line 9: a second touch in frame 321"},
        Damage{"AllAtFrameZero", "b 320", "b 0 3ecccccd becccccd\nm 0", "line 8: a second touch in frame 0"},
        Damage{"EndPastAnHour", "end won 340", "end won 216001", "the end frame is not a number from 0 to 216000"},
        Damage{"TouchPastAnHour", "e 330", "e 216001", "the frame is not a number from 0 to 216000"},
        Damage{"WindowsLineEnds", "\n", "\r\n", "line 1: the line ends in a carriage return"},
        Damage{"OddOutcome", "end won", "end drew", "outcome"},
        Damage{"BadMapHash", "map 0123456789abcdef", "map ../../etc/passwd", "16 hex digits"},
        Damage{"ExtraWords", "level 12", "level 12 13", "line 3"},
        Damage{"CarriageReturns", "level 12\n", "level 12\r\n", "line 3"},
        Damage{"TooLarge", "", std::string(ReplayFile::MAX_BYTES + 1, 'x'), "too large"}),
    [](const auto& param) { return std::string(param.param.name); });
}  // namespace
