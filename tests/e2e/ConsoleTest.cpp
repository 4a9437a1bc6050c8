/*
 * Runs the real executable with a console script and checks its JSON answers, its error output and
 * its exit code. A command gives one answer, in order, so the tests find a reply by its index in
 * the script. The cases cover a run where all commands succeed, one where nearly all fail, the log
 * command, and launches refused before any command is answered. Adding or removing a script line
 * shifts the indexes after it.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRunTest.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
using ConsoleRunTest = GameRunTest;
using Outcome = GameRunTest::Outcome;

// Checks only the shape, an array of exactly this many numbers: 3 for a world position, 2 for a
// screen point. The values themselves depend on the scene.
bool IsPosition(const Json& value, std::size_t size) {
    if (!value.is_array() || value.size() != size) return false;
    for (const auto& v : value)
        if (!v.is_number()) return false;
    return true;
}

TEST_F(ConsoleRunTest, AnsweringEveryEngineCommandExitsWithZero) {
    // The same seed and commands give the same world, so a first run tells what the second sees.
    Outcome first = Script("frames 5\nscene\ntree\n", "--seed 3");
    // These checks end the test on failure because the scene and root name found here are built
    // into the second script.
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(first.answers.size(), 3u);
    std::string scene = first.answers[1].value("scene", "");
    ASSERT_FALSE(scene.empty());
    const Json& roots = first.answers[2];
    ASSERT_TRUE(roots.is_array());
    ASSERT_FALSE(roots.empty()) << "the first scene has no objects to find";
    std::string root = roots[0]["name"];

    // The comment and the blank line give no answer, so index 0 belongs to "frames 5". The "frames
    // 100" after quit must never run.
    Outcome run = Script("# a comment, then a blank line, answer nothing\n"
                     "\n"
                     "frames 5\n"
                     "scene\n"
                     "tree\n"
                     "find " + root + "\n"
                     "tree " + root + "\n"
                     "timescale\n"
                     "timescale 0.5\n"
                     "seed 42\n"
                     "log\n"
                     "load " + scene + "\n"
                     "frames 1\n"
                     "scene\n"
                     "quit\n"
                     "frames 100\n",
                     "--seed 3", true);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.answers.size(), 13u) << "one answer a command, none after quit";
    const auto& a = run.answers;
    EXPECT_EQ(a[0], (Json{{"ok", true}, {"frame", 5}}));
    EXPECT_EQ(a[1], (Json{{"scene", scene}, {"frame", 5}}));
    // The whole tree can be compared because both runs use seed 3 and have advanced 5 frames when
    // they are asked.
    EXPECT_EQ(a[2], roots);
    EXPECT_EQ(a[3]["path"], root);
    EXPECT_TRUE(a[3]["active"].is_boolean());
    EXPECT_TRUE(a[3]["visible"].is_boolean());
    EXPECT_TRUE(IsPosition(a[3]["position"], 3)) << a[3];
    EXPECT_TRUE(IsPosition(a[3]["screen"], 2)) << a[3];
    EXPECT_EQ(a[4]["name"], root);
    EXPECT_TRUE(a[4]["children"].is_array());
    EXPECT_EQ(a[5], (Json{{"timeScale", 1}}));
    EXPECT_EQ(a[6], (Json{{"timeScale", 0.5}}));
    EXPECT_EQ(a[7], (Json{{"ok", true}}));
    ASSERT_TRUE(a[8]["lines"].is_array());
    EXPECT_EQ(a[9], (Json{{"ok", true}}));
    // Loading a scene does not restart the frame count: 5 frames before the load and 1 after give
    // 6.
    EXPECT_EQ(a[10], (Json{{"ok", true}, {"frame", 6}}));
    EXPECT_EQ(a[11], (Json{{"scene", scene}, {"frame", 6}}));
    EXPECT_EQ(a[12], (Json{{"ok", true}}));
}

TEST_F(ConsoleRunTest, ErrorsAreAnsweredTheScriptGoesOnAndTheExitCodeIsOne) {
    Outcome run = Script("bogus 1 2\n"
                     "frames x\n"
                     "frames -1\n"
                     "timescale -1\n"
                     "timescale 1 2\n"
                     "seed abc\n"
                     "seed -5\n"
                     "load NoSuchScene\n"
                     "load\n"
                     "find No/Such/Object\n"
                     "tree No/Such/Object\n"
                     "pointer sideways 1 2\n"
                     "touch began 1\n"
                     "key home\n"
                     "frames 2\n");
    // One failed command is enough to make the exit code 1, even though the script goes on and its
    // last command succeeds.
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.answers.size(), 15u);
    EXPECT_EQ(run.answers[0], (Json{{"error", "unknown command bogus"}}));
    // Leaves out the last answer, which belongs to the valid "frames 2". Adding 1 to i, instead of
    // taking 1 from the unsigned size, also holds for an empty list.
    for (std::size_t i = 0; i + 1 < run.answers.size(); ++i) {
        ASSERT_TRUE(run.answers[i].is_object()) << i;
        EXPECT_TRUE(run.answers[i].contains("error")) << "line " << i + 1 << ": " << run.answers[i];
        EXPECT_TRUE(run.answers[i]["error"].is_string());
    }
    // Frame 2 shows that the rejected "frames x" and "frames -1" did not advance the game.
    EXPECT_EQ(run.answers.back(), (Json{{"ok", true}, {"frame", 2}}));
}

TEST_F(ConsoleRunTest, LogAnswersTheLinesWrittenSinceTheLastLogAndKeepsThemOffStandardOutput) {
    Outcome run = Script("log\nlog\n", "--scene NoSuchScene");
    // An unknown start scene is only logged; it does not fail the run, unlike a "load" of an
    // unknown scene in a script.
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.answers.size(), 2u);
    const Json& lines = run.answers[0]["lines"];
    ASSERT_TRUE(lines.is_array());
    // Other lines may be logged at start-up as well, so one line that names the scene is enough.
    bool mentioned = false;
    for (const auto& line : lines)
        mentioned = mentioned || line.get<std::string>().find("NoSuchScene") != std::string::npos;
    EXPECT_TRUE(mentioned) << lines;
    // The first log command took all the lines, so a second one straight after it finds none.
    EXPECT_EQ(run.answers[1], (Json{{"lines", Json::array()}}));
    // The same message also goes to the error output, so it can be seen without asking for the
    // log.
    EXPECT_NE(run.errors.find("NoSuchScene"), std::string::npos);
}

// A launch that must be refused: its arguments, the exit code, and a piece of text that must
// appear somewhere in the error output.
struct BadLaunch {
    const char* name;
    std::string arguments;
    int exitCode;
    std::string message;
};

class BadLaunchTest : public ConsoleRunTest, public testing::WithParamInterface<BadLaunch> {};

TEST_P(BadLaunchTest, FailsWithAMessageAndNoAnswers) {
    // Launch gets the whole argument line, so each case spells out --headless and, where it needs
    // one, its own --script.
    Outcome run = Launch(GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_TRUE(run.answers.empty());
    EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
}

// The three script cases fail in different ways: a path that does not exist, a folder, and a
// device that exists but is not a regular file. All cases exit with 2, which sets a refused launch
// apart from the 1 of a script with failed commands.
INSTANTIATE_TEST_SUITE_P(Cases, BadLaunchTest,
                         testing::Values(BadLaunch{"UnknownFlag", "--headless --bogus", 2, "unknown flag --bogus"},
                                         BadLaunch{"MissingValue", "--headless --seed", 2, "--seed needs a value"},
                                         BadLaunch{"MissingScript", "--headless --script /no/such/script", 2,
                                                   "--script /no/such/script: No such file or directory"},
                                         BadLaunch{"ScriptIsAFolder", "--headless --script /tmp", 2,
                                                   "--script /tmp is not a regular file"},
                                         BadLaunch{"ScriptIsADevice", "--headless --script /dev/null", 2,
                                                   "--script /dev/null is not a regular file"},
                                         BadLaunch{"AssetsNotAFolder", "--headless --assets /no/such/folder", 2,
                                                   "--assets /no/such/folder is not a folder"}),
                         [](const auto& c) { return std::string(c.param.name); });
}  // namespace
