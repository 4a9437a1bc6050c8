/*
 * Tests the account of one level by itself, without a board: the moves or seconds left, the goals,
 * and what has been collected. SetUp creates a new GameStat for each test, so counts start from
 * zero. A test first gives it a limit row or goals, then steps the limit or adds resources and
 * reads the totals back. ReduceLimit takes true for a whole step at once and false for one frame's
 * step, and returns whether the count went down.
 */
#include <string>

#include "engine/objects/GameObject.h"
#include "play/GameStat.h"
#include "support/EngineTest.h"

class GameStatTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stat = GameObject::Create("Stat")->AddComponent<GameStat>();
    }
    GameStat* stat = nullptr;
};

TEST_F(GameStatTest, AMovesLevelStartsWithItsBonusLessOneMove) {
    // The row is type, amount, three star scores and a sixth value. 20 moves gain a bonus of 6 and
    // lose one at once, which leaves 25.
    stat->SetLimit({0, 20, 800, 1600, 2400, 5});
    EXPECT_EQ(stat->GetLimitType(), 0);
    EXPECT_EQ(stat->GetLimitCount(), 25);
    EXPECT_EQ(stat->GetStarReq(1), 800);
    EXPECT_EQ(stat->GetStarReq(2), 1600);
    EXPECT_EQ(stat->GetStarReq(3), 2400);
    // On a moves level both forms take a full move, so two calls go from 25 to 23.
    EXPECT_TRUE(stat->ReduceLimit(false));
    EXPECT_TRUE(stat->ReduceLimit(true));
    EXPECT_EQ(stat->GetLimitCount(), 23);
}

TEST_F(GameStatTest, ATimeLevelsFirstSecondIsAFrameShort) {
    stat->SetLimit({1, 60, 0, 0, 0, 5});
    EXPECT_EQ(stat->GetLimitCount(), 75);
    // 60 seconds gain a bonus of 15, giving 75. The first 58 frame steps take nothing and the 59th
    // takes a second; after that a second needs the full 60.
    for (int frame = 1; frame < 59; ++frame) ASSERT_FALSE(stat->ReduceLimit(false)) << frame;
    EXPECT_TRUE(stat->ReduceLimit(false));
    EXPECT_EQ(stat->GetLimitCount(), 74);
    for (int frame = 1; frame < 60; ++frame) ASSERT_FALSE(stat->ReduceLimit(false)) << frame;
    EXPECT_TRUE(stat->ReduceLimit(false));
    EXPECT_TRUE(stat->ReduceLimit(true));  // a finish star takes a whole second
    EXPECT_EQ(stat->GetLimitCount(), 72);
}

TEST_F(GameStatTest, ARelaxedClockAddsHalfTheSecondsAndTakesThemBackBeforeTheFinishStars) {
    struct Case {
        int type, written, percent;
        int given;         // after stretching
        int spent;         // seconds played
        int left;          // what may turn into finish stars
    } cases[] = {
        {1, 60, 150, 75 + 37, 20, 75 - 20},  // the player has as many left as the clock as written
        {1, 60, 150, 75 + 37, 90, 0},        // played into the added seconds: nothing to cash in
        {1, 60, 100, 75, 20, 55},            // as written
        {0, 20, 150, 25, 3, 22},             // a moves level stays as it is
    };
    // Half of 75 is 37.5, cut to 37, so the clock starts at 112. After 20 seconds 92 are left, and
    // dropping the 37 gives 55, the same as on the clock as written. After 90 seconds 22 are left,
    // fewer than the 37, so the result stops at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.percent) + " " + std::to_string(c.spent));
        stat->SetLimit({c.type, c.written, 0, 0, 0, 5});
        stat->StretchTime(c.percent);
        EXPECT_EQ(stat->GetLimitCount(), c.given);
        // Passing true takes a whole second per call, so no frames need to be counted.
        for (int s = 0; s < c.spent; ++s) stat->ReduceLimit(true);
        stat->DropAddedSeconds();
        EXPECT_EQ(stat->GetLimitCount(), c.left);
        EXPECT_EQ(stat->GetAddedSeconds(), 0);
    }
}

TEST_F(GameStatTest, AnUnknownLimitTypeNeverCountsDown) {
    stat->SetLimit({2, 30, 0, 0, 0, 5});
    // The amount of 30 is ignored for a type that is neither moves nor seconds.
    EXPECT_EQ(stat->GetLimitCount(), 0);
    EXPECT_FALSE(stat->ReduceLimit(false));
    EXPECT_FALSE(stat->ReduceLimit(true));
    EXPECT_EQ(stat->GetLimitCount(), 0);
}

TEST_F(GameStatTest, ObjectivesAreMetWhenEveryCountIsReached) {
    EXPECT_TRUE(stat->IsCompleted());  // nine zeros
    // The goals are two purple pieces and 987 points. Both must be met, so 986 points leave the
    // level open and one more closes it.
    stat->SetObjective({0, 0, 2, 0, 0, 987, 0, 0, 0});
    EXPECT_TRUE(stat->DoNeedResource(GameStat::MonsterType::PURPLE));
    EXPECT_FALSE(stat->DoNeedResource(GameStat::MonsterType::BLUE));
    stat->AddResource(GameStat::MonsterType::PURPLE, 2);
    stat->AddResource(GameStat::MonsterType::SCORE, 986);
    EXPECT_FALSE(stat->IsCompleted());
    stat->AddResource(GameStat::MonsterType::SCORE, 1);
    EXPECT_TRUE(stat->IsCompleted());
    EXPECT_EQ(stat->GetResource(GameStat::MonsterType::SCORE), 987);
    EXPECT_EQ(stat->GetObjectiveResource(GameStat::MonsterType::SCORE), 987);
}

TEST_F(GameStatTest, TheLastEnabledAccountIsTheLiveOneAndStartsFromZero) {
    stat->AddResource(GameStat::MonsterType::RED, 4);
    EXPECT_EQ(GameStat::Instance.get(), stat);
    // The first account still exists, but Instance moves to the new one, which does not inherit
    // the four red pieces.
    GameStat* next = GameObject::Create("Next")->AddComponent<GameStat>();
    EXPECT_EQ(GameStat::Instance.get(), next);
    EXPECT_EQ(next->GetResource(GameStat::MonsterType::RED), 0);
}

TEST_F(GameStatTest, OutOfRangeIdsReadZeroAndChangeNothing) {
    // Nine resources have ids 0 to 8, so 9 and -1 lie just outside either end. Stars run from 1 to
    // 3.
    stat->AddResource(9, 5);
    stat->AddResource(-1, 5);
    EXPECT_EQ(stat->GetResource(9), 0);
    EXPECT_FALSE(stat->DoNeedResource(-1));
    EXPECT_EQ(stat->GetStarReq(4), 0);
    EXPECT_TRUE(stat->IsCompleted());
}

TEST_F(GameStatTest, CountsStopAtTheEndsOfIntInsteadOfOverflowing) {
    constexpr int MAX = 2147483647;
    // Written this way because 2147483648 does not fit in an int before the minus sign is applied.
    constexpr int MIN = -MAX - 1;
    struct Case {
        std::vector<int> limitRow;
        int afterSetLimit;
        int afterTenSteps;
    };
    // With MAX moves the bonus stops at MAX and the first move then leaves MAX - 1. With MIN moves
    // the sum is MIN + 6 - 1, and ten steps from MIN + 5 would pass the lower end, so the count
    // stays at MIN.
    const Case cases[] = {
        {{0, MAX, 0, 0, 0, 5}, MAX - 1, MAX - 11},
        {{1, MAX, 0, 0, 0, 5}, MAX, MAX - 10},
        {{0, MIN, 0, 0, 0, 5}, MIN + 5, MIN},
        {{1, MIN, 0, 0, 0, 5}, MIN + 15, MIN + 5},
    };
    for (const auto& c : cases) {
        stat->SetLimit(c.limitRow);
        EXPECT_EQ(stat->GetLimitCount(), c.afterSetLimit) << c.limitRow[0] << " " << c.limitRow[1];
        for (int step = 0; step < 10; ++step) stat->ReduceLimit(true);
        EXPECT_EQ(stat->GetLimitCount(), c.afterTenSteps) << c.limitRow[0] << " " << c.limitRow[1];
    }
    stat->AddResource(GameStat::MonsterType::SCORE, MAX);
    stat->AddResource(GameStat::MonsterType::SCORE, MAX);
    EXPECT_EQ(stat->GetResource(GameStat::MonsterType::SCORE), MAX);
    stat->AddResource(GameStat::MonsterType::RED, MIN);
    stat->AddResource(GameStat::MonsterType::RED, -1);
    EXPECT_EQ(stat->GetResource(GameStat::MonsterType::RED), MIN);
}

TEST_F(GameStatTest, APieceOnItsWayToItsCounterAlreadyMeetsTheObjective) {
    stat->SetObjective({2, 0, 0, 0, 0, 0, 0, 1, 0});
    stat->AddResource(GameStat::MonsterType::BLUE, 2);
    // A launched piece counts towards the goal but not in GetResource, so the level can be
    // complete while the counter still shows 0. Land then moves it to the counter.
    stat->Launch(GameStat::MonsterType::EGG);
    EXPECT_TRUE(stat->IsCompleted()) << "the last egg is in the air";
    EXPECT_EQ(stat->GetResource(GameStat::MonsterType::EGG), 0) << "its counter waits for it";
    stat->Land(GameStat::MonsterType::EGG);
    EXPECT_EQ(stat->GetResource(GameStat::MonsterType::EGG), 1);
    EXPECT_TRUE(stat->IsCompleted());
    stat->Land(GameStat::MonsterType::EGG);  // one that never set off still counts once
    EXPECT_EQ(stat->GetResource(GameStat::MonsterType::EGG), 2);
}
