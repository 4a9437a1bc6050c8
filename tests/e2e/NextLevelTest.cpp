#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRunTest.h"

using Json = nlohmann::json;

namespace {
// The bot's build of the game: the real executable's console with `botplay`, which plays the
// level as a player would.
class NextLevelTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        executable = CHAINLINGS_BOT_EXECUTABLE;
    }
};

TEST_F(NextLevelTest, AWinOfLevel12LeadsThroughNextAndPlayIntoAPlayableLevel13) {
    Outcome run = Script(
        "botplay win\n"
        "frames 30\n"
        "press PopupCanvas/WinPopup/NextButton\n"
        "frames 100\nscene\n"
        "frames 300\n"
        "find ConfirmPlayMenu/ConfirmPlayPopup/Title\n"
        "press ConfirmPlayMenu/ConfirmPlayPopup/PlayButton\n"
        "frames 80\nscene\n"
        "frames 320\nstat\n"
        "botplay 1\nsettle\nstat\n"
        "prefs\n",
        "--scene GameScene --level 12");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<Json>& a = run.answers;
    ASSERT_EQ(a.size(), 16u);
    EXPECT_EQ(a[0]["won"], true) << "the bot wins level 12 within its tries";
    EXPECT_EQ(a[4]["scene"], "LevelSelect");
    EXPECT_EQ(a[6]["text"], "Level 13") << "the map opens with level 13's play dialog";
    EXPECT_EQ(a[9]["scene"], "GameScene");
    EXPECT_EQ(a[11]["level"], 13);
    EXPECT_EQ(a[11]["isStarted"], true);
    EXPECT_EQ(a[11]["isEnded"], false);
    EXPECT_EQ(a[12]["moves"], 1) << "a chain could be drawn";
    EXPECT_GT(a[14]["score"].get<int>(), 0) << "and it scored";
    EXPECT_EQ(a[15]["entries"]["LevelUnlocked-13"]["value"], true);
}
}
