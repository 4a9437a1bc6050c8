/*
 * Releases chains on a fixed board and checks what they score and cost, and how the level is
 * decided afterwards. SetUp deals five red pieces in the top row above a blue and green
 * checkerboard and marks play as started, which skips the opening. Release touches a path and
 * lifts the finger; SettleBoard then runs frames until the board takes input again. For endings,
 * LimitStepsUntil records each fall of the limit until a given sound plays, and Bursts groups
 * those steps by time.
 */
#include <algorithm>
#include <vector>

#include "board/MapController.h"
#include "board/MonsterController.h"
#include "engine/core/Time.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "support/BoardSceneTest.h"

namespace {
// A chain released on a running level, and the level's decision once the board has settled.
class GameplayChainTest : public BoardSceneTest {
protected:
    void SetUp() override {
        BoardSceneTest::SetUp();
        // Blue and green only: a red chain's pieces count for no objective and splash in place.
        SetBoard({"13 13 13 13 13 10",
                  "10 11 10 11 10 11",
                  "11 10 11 10 11 10",
                  "10 11 10 11 10 11",
                  "11 10 11 10 11 10",
                  "10 11 10 11 10 11",
                  "11 10 11 10 11 10",
                  "10 11 10 11 10 11"});
        map->ColorNumber = 2;
        // A million points stay out of reach, so the goals remain unmet unless a test sets others.
        SetObjectives({0, 0, 0, 0, 0, 1000000});
        // The row then holds 10 - 6 + 1 = 5, which the bonus of 6 and the first step turn back
        // into 10.
        SetMoves(10);
        gameplay->isStarted = true;
        Sounds();
    }

    // A moves level with exactly `moves` left (the row's amount gets a bonus and its first step).
    void SetMoves(int moves) { stat->SetLimit({GameStat::LIMIT_MOVES, moves - GameStat::MOVES_BONUS + 1, 0, 0, 0}); }
    // A time level with exactly `seconds` left.
    void SetSeconds(int seconds) { stat->SetLimit({GameStat::LIMIT_SECONDS, seconds - GameStat::SECONDS_BONUS, 0, 0, 0}); }

    // The first member dies inside TouchEnded, so the score may already have changed when this
    // returns.
    void Release(std::initializer_list<std::pair<int, int>> cells) {
        TouchPath(cells);
        gameplay->TouchEnded({});
    }

    // The cap of 1200 frames, 20 seconds, makes a board that does not settle fail the test instead
    // of hanging it.
    void SettleBoard(int maxFrames = 1200) {
        for (int i = 0; i < maxFrames && gameplay->IsOnProcess(); ++i) Frames(1);
        ASSERT_FALSE(gameplay->IsOnProcess()) << "the board never settled";
    }

    static int CountOf(const std::vector<std::string>& sounds, const std::string& name) {
        return int(std::count(sounds.begin(), sounds.end(), name));
    }

    // Runs frames until `done` or the limit, recording the frames in which the limit count fell.
    std::vector<std::int64_t> LimitStepsUntil(const std::string& sound, int maxFrames) {
        std::vector<std::int64_t> steps;
        int last = stat->GetLimitCount();
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            // A fall of three in one frame adds three entries with the same frame number, so the
            // size of the list is the total amount taken.
            if (stat->GetLimitCount() < last) steps.insert(steps.end(), std::size_t(last - stat->GetLimitCount()), Time::frameCount());
            last = stat->GetLimitCount();
            // Checked after the count, so a step in the very frame of the sound is still recorded.
            if (CountOf(Sounds(), sound) > 0) return steps;
        }
        ADD_FAILURE() << sound << " never played";
        return steps;
    }

    // Limit steps grouped into bursts: steps closer than a fifth of a second belong together.
    static std::vector<int> Bursts(const std::vector<std::int64_t>& steps) {
        std::vector<int> sizes;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // Steps at frames 100, 103, 106 and 140 give {3, 1}, because the last gap of 34 is
            // over 12. The test for the first step also keeps back() from being called on an empty
            // list.
            if (i == 0 || steps[i] - steps[i - 1] > 12)
                sizes.push_back(1);
            else
                ++sizes.back();
        }
        return sizes;
    }
};

TEST_F(GameplayChainTest, AChainOfFiveScoresWithAGrowingBonusAndTakesOneMove) {
    Release({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    EXPECT_TRUE(gameplay->IsOnProcess());
    EXPECT_TRUE(gameplay->SelectionLineList.empty());
    EXPECT_EQ(Score(), 100) << "the first member dies at once";
    Frames(2);
    EXPECT_EQ(Score(), 100);
    // At 60 frames a second 0.05 s is three frames, so the second piece dies on this one.
    Frames(1);
    EXPECT_EQ(Score(), 200) << "the next one 0.05 s later";
    Frames(15);
    // The fourth and fifth members bring 150 and 200, making 650. The fifth dies 12 frames after
    // the release, well within the 18 run so far.
    EXPECT_EQ(Score(), 100 + 100 + 100 + 150 + 200);
    EXPECT_EQ(stat->GetLimitCount(), 9);
    EXPECT_TRUE(gameplay->SelectedMonsterList.empty());
    SettleBoard();
    ExpectConsistent();
}

TEST_F(GameplayChainTest, AChainOfTwoCostsNothingAndInputReturnsNextFrame) {
    Release({{0, 0}, {0, 1}});
    // A chain below three is discarded at once: its pieces are deselected and stay on the board,
    // and no move is taken.
    EXPECT_FALSE(gameplay->IsOnProcess());
    EXPECT_FALSE(At(0, 0)->_isSelected);
    Frames(2);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(stat->GetLimitCount(), 10);
    EXPECT_NE(At(0, 1), nullptr);
    Release({{0, 0}});  // a press and release on one piece: a chain of one, also discarded
    EXPECT_EQ(stat->GetLimitCount(), 10);
}

TEST_F(GameplayChainTest, MineralsDieOnlyWithAShovelInTheChain) {
    struct Case {
        std::vector<std::pair<int, int>> kinds;  // (kind, column) of the first row's red pieces
        bool mineralsDie;
    } cases[] = {
        {{{5, 0}, {1, 1}, {1, 2}}, false},
        {{{5, 0}, {6, 1}, {5, 2}}, true},
    };
    for (const Case& c : cases) {
        // Deals the board and limit anew for each case, since the chain before has changed both.
        SetUp();
        // Kind 5 is a mineral and 6 the shovel. They are all red, so the three link into one chain
        // in either case.
        for (auto [kind, col] : c.kinds) Place(0, col, kind, 3);
        SetObjectives({0, 0, 0, 0, 0, 1000000, 2});
        Release({{0, 0}, {0, 1}, {0, 2}});
        Frames(10);
        bool mineralLeft = At(0, 0) && At(0, 0)->ObjectID() == MonsterController::KIND_MINERAL;
        EXPECT_EQ(mineralLeft, !c.mineralsDie);
        EXPECT_EQ(stat->GetLimitCount(), 9) << "the move counts either way";
        // Without a shovel the mineral stays and its 100 points are missing, leaving 200; with
        // one, both minerals die and give the two crystals.
        EXPECT_EQ(Score(), 300 - (c.mineralsDie ? 0 : 100)) << "the other members die";
        SettleBoard();
        // One more second after the board settles, so that crystals still on their way can reach
        // their counter.
        Frames(60);
        EXPECT_EQ(stat->GetResource(GameStat::MonsterType::CRYSTAL), c.mineralsDie ? 2 : 0);
        TearDown();
    }
}

TEST_F(GameplayChainTest, PausingDuringAChainLetsItFinishButStopsInputAndTheClock) {
    SetSeconds(30);
    Release({{0, 0}, {0, 1}, {0, 2}});
    gameplay->isPaused = true;
    SettleBoard();
    EXPECT_EQ(Score(), 300);
    int before = stat->GetLimitCount();
    // Three seconds of paused frames, long enough for a running clock to show at least two steps.
    Frames(180);
    EXPECT_EQ(stat->GetLimitCount(), before);
    gameplay->isPaused = false;
    Frames(61);
    EXPECT_EQ(stat->GetLimitCount(), before - 1);
}

TEST_F(GameplayChainTest, ATimeLevelIsDecidedWhenTheClockReachesZero) {
    SetSeconds(1);
    Frames(58);  // the first second is a frame short
    EXPECT_FALSE(gameplay->isEnded);
    Frames(1);
    EXPECT_TRUE(gameplay->isEnded);
    // The flag is set in the frame the clock runs out, and the sound is looked for one frame
    // later.
    Frames(1);
    EXPECT_EQ(CountOf(Sounds(), "sfxFailed"), 1);
}

TEST_F(GameplayChainTest, TheLastMoveDecidesTheLevel) {
    struct Case {
        bool objectivesMet;
        const char* ending;
    } cases[] = {{true, "sfxVictory"}, {false, "sfxFailed"}};
    for (const Case& c : cases) {
        SetUp();
        SetMoves(1);
        // The chain collects three red pieces, so a goal of three is met by the last move and a
        // goal of four is missed by one.
        SetObjectives({0, 0, 0, c.objectivesMet ? 3 : 4});
        Release({{0, 0}, {0, 1}, {0, 2}});
        auto steps = LimitStepsUntil(c.ending, 600);
        EXPECT_TRUE(gameplay->isEnded);
        EXPECT_EQ(steps.size(), 1u) << "only the move itself: a win on the last move fires no finish star";
        TearDown();
    }
}

TEST_F(GameplayChainTest, LeftoverLimitTurnsIntoBurstsOfThreeFinishStars) {
    struct Case {
        bool seconds;
        int left;
        std::vector<int> bursts;
    } cases[] = {
        {false, 7, {3, 3, 1}},
        {true, 40, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Without goals the level counts as complete, so the limit that is left can be cashed in.
        SetObjectives({});
        if (c.seconds)
            SetSeconds(c.left);
        else
            SetMoves(c.left);
        gameplay->FinishGame(true);
        // Stars leave in threes with the rest in a last burst: 7 gives 3, 3 and 1, and 40 gives
        // thirteen threes and 1. The wait is capped at one minute of frames.
        auto steps = LimitStepsUntil("sfxVictory", 60 * 60);
        EXPECT_EQ(Bursts(steps), c.bursts) << (c.seconds ? "seconds" : "moves");
        EXPECT_EQ(stat->GetLimitCount(), 0);
        EXPECT_GT(Score(), 0) << "the stars blast the board";
        TearDown();
    }
}
}
