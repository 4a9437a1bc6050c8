/*
 * Runs Console::Run on scripts held in string streams and counts the answers, one line for each
 * command. The first test has a component quit the game in the middle of a script; the second has
 * a command answer with bytes that are not UTF-8.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/automation/Console.h"
#include "engine/automation/EngineCommands.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "support/EngineTest.h"

namespace {
// Quits the game in its third frame, as a back key on the home screen does.
class Quitter : public Component {
protected:
    void Update() override {
        if (Time::frameCount() == 3) Application::Quit();
    }
};

struct QuitCase {
    const char* script;
    int answers;  // up to and with the command during which the game quit
};

class ConsoleQuitTest : public EngineTest, public testing::WithParamInterface<QuitCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEngineCommands();
        GameObject::Create("Quitter")->AddComponent<Quitter>();
    }
};

TEST_P(ConsoleQuitTest, TheGameQuittingEndsTheRunAfterTheCommandThatRanTheFrame) {
    // The two commands added here must get no answer, since the game has quit by then; if the run
    // went on, the count would be too high.
    std::istringstream script(std::string(GetParam().script) + "\nframes 1\nscene\n");
    std::ostringstream answers;
    EXPECT_EQ(Console::Run(script, answers), 0);
    // "frames 1" and "frames 20" would reach frame 21, but the quit cuts the second command short
    // at frame 3 and it still answers, making 2.
    EXPECT_EQ(Time::frameCount(), 3);
    std::istringstream lines(answers.str());
    int count = 0;
    for (std::string line; std::getline(lines, line);) ++count;
    EXPECT_EQ(count, GetParam().answers) << answers.str();
}

INSTANTIATE_TEST_SUITE_P(Commands, ConsoleQuitTest,
                         testing::Values(QuitCase{"frames 1\nframes 1\nframes 1", 3}, QuitCase{"frames 1\nframes 20", 2},
                                         QuitCase{"frames 2\npress Quitter", 2}));
}  // namespace

namespace {
TEST(ConsoleAnswers, TextThatIsNotUtf8IsReplacedNotFatal) {
    Console::Register("bytes", [](const Console::Args&) { return Console::Json{{"text", std::string("ok\xff\xfe")}}; });
    // The second command shows that the run goes on after the bad bytes.
    std::istringstream in("bytes\nbytes\n");
    std::ostringstream out;
    EXPECT_EQ(Console::Run(in, out), 0);
    std::istringstream lines(out.str());
    int answers = 0;
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves open what replaces the bytes.
    for (std::string line; std::getline(lines, line); ++answers) EXPECT_EQ(line.rfind("{\"text\":\"ok", 0), 0u) << line;
    EXPECT_EQ(answers, 2);
}
}
