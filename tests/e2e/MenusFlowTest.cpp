/*
 * Walks the menus of the real executable as a player would, by pressing buttons, dragging and
 * using the back key, and reads the scene after each step. Frames in the scripts stand for waiting
 * time at 60 a second, long enough for a hold, a loading scene or a page turn to finish. Answers
 * are matched by index, so each test first checks the exit code and the number of answers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRunTest.h"

using Json = nlohmann::json;

namespace {
// The real executable from its first scene, driven by a console script as a player would.
class MenusFlowTest : public GameRunTest {
protected:
    // The answers, one per command run; the exit code in `exitCode`.
    std::vector<Json> Run(const std::string& script) {
        Outcome run = Script(script);
        exitCode = run.exitCode;
        return run.answers;
    }
    std::string Saved() const { return ReadData("PlayerPrefs.txt"); }

    // Stays -1 until Run has stored a real exit code, so a forgotten run cannot pass for success.
    int exitCode = -1;
};

// The button must also be interactable. A missing field takes the default and so counts as no
// match instead of throwing.
bool HasAction(const Json& buttons, const std::string& action) {
    for (const Json& b : buttons["buttons"])
        if (b.value("action", "") == action && b.value("interactable", false)) return true;
    return false;
}

TEST_F(MenusFlowTest, FromStartThroughTheMenuAndTheMapIntoTheFirstLevel) {
    const std::vector<Json> a = Run(
        "frames 170\nscene\n"
        "frames 20\nscene\n"
        "buttons\n"
        "press MenuCanvas/PlayButton\nscene\n"
        "frames 70\nscene\n"
        "find MapCanvas/ScrollView/Pages/MovingIcon\n"
        "press MapCanvas/ScrollView/Pages/Page1/Level1\n"
        "frames 30\n"
        "find ConfirmPlayMenu\n"
        "find ConfirmPlayMenu/ConfirmPlayPopup/Title\n"
        "buttons\n"
        "press ConfirmPlayMenu/ConfirmPlayPopup/PlayButton\nscene\n"
        "frames 70\nscene\n"
        "stat\n");
    ASSERT_EQ(exitCode, 0);
    ASSERT_EQ(a.size(), 20u);
    // 170 frames are about 2.8 s, still inside the hold; 20 more make about 3.2 s, past it.
    EXPECT_EQ(a[1]["scene"], "StartupScene") << "the start-up scene holds for 3 s";
    EXPECT_EQ(a[3]["scene"], "HomeScene");
    EXPECT_TRUE(HasAction(a[4], "GotoLevelScene"));
    EXPECT_TRUE(HasAction(a[4], "ShowRate"));
    EXPECT_TRUE(HasAction(a[4], "Toggle"));
    // The scene is asked for right after the press, with no frames between, so the loading scene
    // must already be in place. The map follows within 70 frames.
    EXPECT_EQ(a[6]["scene"], "FakeLoading");
    EXPECT_EQ(a[8]["scene"], "LevelSelect");
    EXPECT_EQ(a[9]["visible"], true) << "the marker is on the map";
    EXPECT_EQ(a[12]["visible"], true) << "the play dialog opened";
    EXPECT_EQ(a[13]["text"], "Level 01");
    EXPECT_TRUE(HasAction(a[14], "PlayGame"));
    EXPECT_TRUE(HasAction(a[14], "ClosePlayDialog"));
    EXPECT_EQ(a[16]["scene"], "FakeLoading");
    EXPECT_EQ(a[18]["scene"], "GameScene");
    EXPECT_EQ(a[19]["level"], 1);
    EXPECT_NE(Saved().find("LastVisitedLevel"), std::string::npos) << "the pressed level button saved";
}

TEST_F(MenusFlowTest, ASwipeAnywhereOnTheMapTurnsToTheNextPage) {
    // The drag goes left from 460 to 300 in two moves with a frame after each, so the game sees a
    // movement and not a single jump. The 90 frames after release let the page settle.
    const std::vector<Json> a = Run(
        "frames 200\nload LevelSelect\nframes 3\n"
        "find MapCanvas/ScrollView/Pages/Page2/Level25\n"
        "pointer down 460 420\nframes 1\npointer move 380 420\nframes 1\npointer move 300 420\nframes 1\n"
        "pointer up 300 420\nframes 90\n"
        "find MapCanvas/ScrollView/Pages/Page2/Level25\n"
        "find HeaderCanvas/HeaderBar/Title\n");
    ASSERT_EQ(exitCode, 0);
    ASSERT_EQ(a.size(), 14u);
    // The view is 480 wide: a level on page 2 starts beyond the right edge and must lie between 0
    // and 480 after the swipe.
    EXPECT_GT(a[3]["screen"][0].get<float>(), 480) << "page 2 starts off to the right";
    const float x = a[12]["screen"][0];
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 480);
    EXPECT_EQ(a[13]["text"], "LEVELS 25-48");
}

TEST_F(MenusFlowTest, TheBackKeyOnTheHomeMenuEndsTheGame) {
    const std::vector<Json> a = Run("frames 200\nscene\nkey back\nframes 2\nscene\n");
    EXPECT_EQ(exitCode, 0);
    // Five commands give four answers: the game ends during the "frames 2" after the back key, so
    // the last "scene" gets no reply.
    ASSERT_EQ(a.size(), 4u) << "nothing runs after the game has ended";
    EXPECT_EQ(a[1]["scene"], "HomeScene");
}
}
