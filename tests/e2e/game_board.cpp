/*
 * Launches the real executable headless on level 7 through the shell and reads its answers from a
 * file, one JSON value per line. Script, output and data share one temporary directory, named by
 * process id so that parallel runs stay apart.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The launch flag --level chooses the level the game scene sets up.
TEST(GameBoardRun, LevelFlagSetsUpThatLevel) {
    fs::path dir = fs::path(testing::TempDir()) / ("chainlings-board-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << "frames 2\nstat\nboard\n";
    std::string command = std::string(CHAINLINGS_EXECUTABLE) + " --headless --data-dir '" + (dir / "data").string() +
                          "' --scene GameScene --level 7 --script '" + (dir / "script.txt").string() + "' > '" +
                          (dir / "out.txt").string() + "' 2>/dev/null";
    int status = std::system(command.c_str());
    // std::system returns a wait status, and WEXITSTATUS means something only if the process
    // exited normally.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::ifstream out(dir / "out.txt");
    std::vector<Json> answers;
    for (std::string line; std::getline(out, line);) answers.push_back(Json::parse(line));
    // Removed before the checks on the answers, which are already in memory, so a failure there
    // leaves no files behind.
    fs::remove_all(dir);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[1]["level"], 7);
    EXPECT_EQ(answers[1]["limitType"], 1);
    EXPECT_EQ(answers[1]["limitCount"], 75);  // 60 seconds in the table and 15 more
    EXPECT_EQ(answers[2]["kind"][7][0], 0);   // water in the bottom corners
    EXPECT_EQ(answers[2]["obstacle"][7][0], true);
}
