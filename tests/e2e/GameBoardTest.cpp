#include <string>

#include <gtest/gtest.h>

#include "support/GameRunTest.h"

// The launch flag --level chooses the level the game scene sets up.
using GameBoardRun = GameRunTest;

TEST_F(GameBoardRun, LevelFlagSetsUpThatLevel) {
    Outcome run = Script("frames 2\nstat\nboard\n", "--scene GameScene --level 7");
    EXPECT_EQ(run.exitCode, 0);
    const auto& answers = run.answers;
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[1]["level"], 7);
    EXPECT_EQ(answers[1]["limitType"], 1);
    EXPECT_EQ(answers[1]["limitCount"], 67);  // 52 seconds in the table and 15 more
    EXPECT_EQ(answers[2]["kind"][7][0], 0);   // water in the bottom corners
    EXPECT_EQ(answers[2]["obstacle"][7][0], true);
}
