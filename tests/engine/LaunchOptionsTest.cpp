/*
 * Checks how command-line arguments become launch options. Parse takes the arguments and a string
 * for the error; it gives back options that test as true, or an empty result with a message in
 * that string. Two tests cover a full command line and an empty one, and a table of bad arguments
 * checks the refusals word for word. Changing a message in the parser therefore means changing its
 * row here.
 */
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/LaunchOptions.h"

namespace {
TEST(LaunchOptionsTest, ReadsEveryFlag) {
    std::string error;
    // The seed is the largest value 32 unsigned bits hold, one below the 4294967296 refused in the
    // table further down. The script "-" is accepted although other script paths are checked on
    // disk.
    auto options = LaunchOptions::Parse({"--headless", "--script", "-", "--seed", "4294967295", "--data-dir", "/tmp/d",
                                         "--scene", "GameScene", "--level", "12", "--assets", "a", "--replay", "r.txt", "--screen", "390x844",
                                         "--safe-insets", "47,0,34,0"},
                                        error);
    // Stops here if parsing failed, printing the parser's message, because the lines below read
    // through options.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->script, "-");
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->scene, "GameScene");
    EXPECT_EQ(options->level, 12);
    EXPECT_EQ(options->assets, "a");
    EXPECT_EQ(options->replay, "r.txt");
    ASSERT_TRUE(options->screen);
    EXPECT_EQ(options->screen->width, 390);
    EXPECT_EQ(options->screen->height, 844);
    // The order is top, right, bottom, left, as the flag's error message gives it.
    EXPECT_EQ(options->safeInsets, (std::array<int, 4>{47, 0, 34, 0}));
}

TEST(LaunchOptionsTest, NoFlagsMeanTheWindowedDefaults) {
    std::string error;
    auto options = LaunchOptions::Parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    // An option that was not given tests as false, so one expression covers all nine.
    EXPECT_FALSE(options->script || options->seed || options->dataDir || options->scene || options->level ||
                 options->assets || options->replay || options->screen || options->safeInsets);
}

// A command line that must be refused, with the exact message expected for it.
struct BadArgs {
    std::vector<std::string> args;
    std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadArgs. The quotes keep an empty argument visible, as in "--level" "".
void PrintTo(const BadArgs& bad, std::ostream* out) {
    for (const auto& arg : bad.args) *out << '"' << arg << "\" ";
}

class LaunchOptionsErrorTest : public testing::TestWithParam<BadArgs> {};

TEST_P(LaunchOptionsErrorTest, RefusesWithAClearMessage) {
    std::string error;
    // An empty result alone is not enough: the message is compared too, so a refusal for the wrong
    // reason fails.
    EXPECT_FALSE(LaunchOptions::Parse(GetParam().args, error));
    EXPECT_EQ(error, GetParam().error);
}

// The rows probe the edges of each rule: a flag that ends the line without its value, numbers with
// a sign, a fraction, trailing letters or nothing at all, and 4294967296, one past the 32-bit
// range. "/" exists but is a directory, so it gets another message than a missing path. Where an
// unknown flag stands among known ones, or is followed by a value, the message names the flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchOptionsErrorTest,
    testing::Values(BadArgs{{"--seed"}, "--seed needs a value"}, BadArgs{{"--headless", "--script"}, "--script needs a value"},
                    BadArgs{{"--seed", "x"}, "--seed takes a whole number"},
                    BadArgs{{"--seed", "-1"}, "--seed takes a whole number"},
                    BadArgs{{"--seed", "4294967296"}, "--seed takes a whole number"},
                    BadArgs{{"--seed", "12abc"}, "--seed takes a whole number"},
                    BadArgs{{"--level", "1.5"}, "--level takes a whole number"},
                    BadArgs{{"--level", ""}, "--level takes a whole number"},
                    BadArgs{{"--script", "/no/such/script"}, "--script /no/such/script: No such file or directory"},
                    BadArgs{{"--script", "/"}, "--script / is not a regular file"},
                    BadArgs{{"--screen", "390"}, "--screen takes WIDTHxHEIGHT in pixels, e.g. 390x844"},
                    BadArgs{{"--screen", "0x844"}, "--screen takes WIDTHxHEIGHT in pixels, e.g. 390x844"},
                    BadArgs{{"--screen", "390x99999"}, "--screen takes WIDTHxHEIGHT in pixels, e.g. 390x844"},
                    BadArgs{{"--screen", "-390x844"}, "--screen takes WIDTHxHEIGHT in pixels, e.g. 390x844"},
                    BadArgs{{"--safe-insets", "47,0,34"}, "--safe-insets takes TOP,RIGHT,BOTTOM,LEFT in pixels, e.g. 47,0,34,0"},
                    BadArgs{{"--safe-insets", "47,0,34,0,1"}, "--safe-insets takes TOP,RIGHT,BOTTOM,LEFT in pixels, e.g. 47,0,34,0"},
                    BadArgs{{"--safe-insets", "47,-1,34,0"}, "--safe-insets takes TOP,RIGHT,BOTTOM,LEFT in pixels, e.g. 47,0,34,0"},
                    BadArgs{{"--verbose"}, "unknown flag --verbose"},
                    BadArgs{{"--verbose", "1"}, "unknown flag --verbose"},
                    BadArgs{{"--headless", "--fast", "--seed", "3"}, "unknown flag --fast"},
                    BadArgs{{"stray"}, "unknown argument stray"},
                    BadArgs{{"stray", "--headless"}, "unknown argument stray"}));
}  // namespace
