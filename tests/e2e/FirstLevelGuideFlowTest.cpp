#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRunTest.h"

using Json = nlohmann::json;

namespace {
// The way a new player reaches level 1: the home menu, the map, the play dialog (which reads the
// level's best score) and PLAY. The bot's build plays a chain as a player would.
class FirstLevelGuideFlowTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        executable = CHAINLINGS_BOT_EXECUTABLE;
    }
    static std::string ThroughTheMap() {
        return "frames 190\n"
               "press MenuCanvas/PlayButton\nframes 70\n"
               "press MapCanvas/ScrollView/Pages/Page1/Level1\nframes 30\n"
               "press ConfirmPlayMenu/ConfirmPlayPopup/PlayButton\nframes 70\nscene\n"
               "frames 320\n"
               "find GameController/BoardRoot/GuideHand\n";
    }
};

TEST_F(FirstLevelGuideFlowTest, ANewPlayerSeesTheGuideOnceAndNotAfterQuittingLevelOneUnwon) {
    Outcome first = Script(ThroughTheMap() +
                           "botplay 1\nsettle\n"
                           "find GameController/BoardRoot/GuideHand\n"
                           "press HUDCanvas/HUDBar/PauseButton\nframes 20\n"
                           "press PopupCanvas/PausePopup/HomeButton\nframes 100\nscene\n");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const std::vector<Json>& a = first.answers;
    ASSERT_EQ(a.size(), 18u);
    EXPECT_EQ(a[7]["scene"], "GameScene");
    EXPECT_EQ(a[9]["visible"], true) << "the hand shows to a player who came through the play dialog";
    EXPECT_EQ(a[10]["moves"], 1);
    EXPECT_EQ(a[12]["visible"], false) << "the first chain takes it away";
    EXPECT_EQ(a[17]["scene"], "LevelSelect") << "level 1 left unwon";
    const std::string saved = ReadData("PlayerPrefs.txt");
    EXPECT_NE(saved.find("FirstLevelGuideSeen : True"), std::string::npos) << saved;

    // The next start, the same way in: no hand.
    Outcome second = Script(ThroughTheMap());
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    ASSERT_EQ(second.answers.size(), 10u);
    EXPECT_EQ(second.answers[7]["scene"], "GameScene");
    EXPECT_EQ(second.answers[9]["visible"], false);
}
}  // namespace
