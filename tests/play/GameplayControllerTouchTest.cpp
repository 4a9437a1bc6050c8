/*
 * Exercises how touches become a chain of linked pieces on a small fixed board. The touch fixture
 * lays out the pieces and marks the level as started; after that a case either calls TouchBegan,
 * TouchMoved and TouchEnded with world positions, or queues Input events and runs frames so that
 * the controller polls them itself. Results are read back from the controller's shared state:
 * SelectedMonsterList is the chain, SelectionLineList holds one line per link, and
 * LastSelectedMonster is the piece touched last, which need not be in the chain. The tap fixture
 * adds the mode in which a chain survives between separate touches.
 */
#include <cmath>

#include "board/MapController.h"
#include "engine/app/Application.h"
#include "board/MonsterController.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "play/GameplayController.h"
#include "support/BoardSceneTest.h"

namespace {
// Gives the cases one known board and a level that is already running. Cases that need a different
// layout call SetBoard again, and those about the level state overwrite the flags themselves.
class GameplayTouchTest : public BoardSceneTest {
protected:
    void SetUp() override {
        BoardSceneTest::SetUp();
        // Rows run from the top and columns from the left, both counted from 0. In this layout 13
        // is a red piece, 10 a blue one, 73 the ice at (2, 2) and 80 the egg at (2, 3). The only
        // blue pieces among the reds are at (0, 3) and (1, 1), and the paths below are built
        // around them.
        SetBoard({"13 13 13 10 13 13",
                  "13 10 13 13 13 13",
                  "13 13 73 80 13 13",
                  "10 10 10 10 10 10",
                  "10 10 10 10 10 10",
                  "10 10 10 10 10 10",
                  "10 10 10 10 10 10",
                  "10 10 10 10 10 10"});
        // Queued input is ignored until the level has started, so the cases that go through Input
        // depend on this flag.
        gameplay->isStarted = true;
    }

    std::size_t ChainLength() const { return gameplay->SelectedMonsterList.size(); }
};

TEST_F(GameplayTouchTest, PositionSelectsACellOnlyWellInsideIt) {
    // With the root at the origin, the world positions below are also positions on the board.
    map->BoardRoot->SetPosition({0, 0, 0});
    // x grows with the column and y falls with the row. The two hits, at 0.40 and 1.10, are 0.70
    // apart on each axis; 0.70 and -0.80 fall between neighbouring cells and 0.05 lies too near
    // the outer edge, so those points must give no piece.
    struct Case {
        float x, y;
        int row, col;  // -1: nothing
    } cases[] = {
        {0.40f, -0.40f, 0, 0}, {0.05f, -0.40f, -1, -1}, {0.70f, -0.40f, -1, -1},
        {1.10f, -0.80f, -1, -1}, {1.10f, -1.10f, 1, 1},   {-0.40f, 0.40f, -1, -1},  // off the board
    };
    for (const Case& c : cases) {
        MonsterController* m = gameplay->MonsterAtWorldPosition({c.x, c.y, 0});
        if (c.row < 0) {
            EXPECT_EQ(m, nullptr) << c.x << "," << c.y;
        } else {
            EXPECT_EQ(m, At(c.row, c.col)) << c.x << "," << c.y;
        }
    }
}

TEST_F(GameplayTouchTest, DraggingBackTakesLaterMembersOff) {
    TouchPath({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_EQ(ChainLength(), 3u);
    // Three pieces make two links, so there are two lines and two sounds; the first piece adds
    // neither.
    EXPECT_EQ(gameplay->SelectionLineList.size(), 2u);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"sfxConnect", "sfxConnect"}));

    // Touching the piece before the end drops the end, its line and its selected flag.
    gameplay->TouchMoved(CellWorld(0, 1));
    EXPECT_EQ(ChainLength(), 2u);
    EXPECT_EQ(gameplay->SelectionLineList.size(), 1u);
    EXPECT_FALSE(At(0, 2)->_isSelected);
    EXPECT_TRUE(Sounds().empty()) << "going back plays nothing";

    TouchPath({{0, 2}, {1, 2}, {1, 3}, {0, 4}});  // a chain of five after the first two
    // Going back is not limited to one step: reaching the first piece again cuts off everything
    // after it at once.
    gameplay->TouchMoved(CellWorld(0, 0));
    EXPECT_EQ(ChainLength(), 1u);
    EXPECT_TRUE(gameplay->SelectionLineList.empty());
}

TEST_F(GameplayTouchTest, ForeignColourFarPiecesAndFixedPiecesNeverJoin) {
    TouchPath({{0, 0}, {1, 1}});  // a blue piece in the way
    EXPECT_EQ(ChainLength(), 1u);
    // The blue piece is remembered as the last one touched although it was refused, so this
    // pointer must not be taken for the end of the chain.
    EXPECT_EQ(gameplay->LastSelectedMonster.get(), At(1, 1));
    // Reach is measured from the chain's end at (0, 0), not from the blue piece touched last.
    gameplay->TouchMoved(CellWorld(0, 1));  // a red neighbour of the chain's end joins
    EXPECT_EQ(ChainLength(), 2u);
    gameplay->TouchMoved(CellWorld(0, 1));  // back on the end: nothing
    EXPECT_EQ(ChainLength(), 2u);
    gameplay->TouchMoved(CellWorld(1, 3));  // red, but two columns away from (0, 1)
    EXPECT_EQ(ChainLength(), 2u);

    // The chain is emptied by hand rather than with TouchEnded, so that no release gets started in
    // between.
    gameplay->SelectedMonsterList.clear();
    gameplay->LastSelectedMonster = nullptr;
    gameplay->TouchBegan(CellWorld(2, 2));  // ice
    gameplay->TouchBegan(CellWorld(2, 3));  // egg
    EXPECT_EQ(ChainLength(), 0u);
    // Ice and egg can neither start a chain nor extend one: only the red piece at (1, 2) is
    // counted.
    TouchPath({{1, 2}, {2, 2}, {2, 3}});
    EXPECT_EQ(ChainLength(), 1u);
}

TEST_F(GameplayTouchTest, ADragFromOffTheBoardStartsOnTheFirstPieceReached) {
    gameplay->TouchBegan({-10, 10, 0});
    EXPECT_EQ(ChainLength(), 0u);
    gameplay->TouchMoved(CellWorld(0, 0));
    EXPECT_EQ(ChainLength(), 1u);
}

TEST_F(GameplayTouchTest, ConnectingLinesLieBetweenThePiecesTurnedTowardTheEarlierOne) {
    SetBoard({"10 10 10 10 10 10", "10 13 10 13 10 10", "10 10 13 10 10 10", "10 13 10 13 10 10",
              "10 10 10 10 10 10", "10 10 10 10 10 10", "10 10 10 10 10 10", "10 10 10 10 10 10"});
    // From the centre piece (2, 2) to each diagonal neighbour; the line's x axis points back.
    struct Case {
        int row, col;
        float degrees;
    } cases[] = {{1, 3, -135}, {1, 1, -45}, {3, 3, 135}, {3, 1, 45}};
    for (const Case& c : cases) {
        gameplay->SelectedMonsterList.clear();
        gameplay->SelectionLineList.clear();
        gameplay->LastSelectedMonster = nullptr;
        TouchPath({{2, 2}, {c.row, c.col}});
        ASSERT_EQ(gameplay->SelectionLineList.size(), 1u) << c.row << "," << c.col;
        GameObject* line = gameplay->SelectionLineList.back();
        Vector3 a = CellWorld(2, 2), b = CellWorld(c.row, c.col);
        Vector3 at = line->transform().position();
        EXPECT_NEAR(at.x, (a.x + b.x) / 2, 1e-4);
        EXPECT_NEAR(at.y, (a.y + b.y) / 2, 1e-4);
        EXPECT_NEAR(at.z, GameplayController::LINE_DEPTH, 1e-4);
        // Angles that differ by a full turn are equal: 225 against -135 gives 360, which remainder
        // turns into 0. For the neighbour at (1, 3), up and to the right, the way back points down
        // and to the left, hence -135.
        EXPECT_NEAR(std::remainder(line->transform().eulerAngles().z - c.degrees, 360.0f), 0, 0.01)
            << c.row << "," << c.col;
    }
}

TEST_F(GameplayTouchTest, AStillMouseSendsNoMoves) {
    Vector3 screen = Camera::main()->WorldToScreenPoint(CellWorld(0, 0));
    // Pointer events carry screen positions, so the cell is projected through the camera first.
    // The event takes effect in the frame that follows.
    Input::Queue({Input::Event::Kind::PointerDown, {screen.x, screen.y}});
    Frames(1);
    ASSERT_EQ(ChainLength(), 1u);
    // A move handled now would start a second chain on the same piece: none comes while still.
    gameplay->LastSelectedMonster = nullptr;
    Frames(10);
    EXPECT_EQ(ChainLength(), 1u);
    // Undoes the probe above, so the real move starts from the state a held touch would have left.
    gameplay->LastSelectedMonster = At(0, 0);
    Vector3 next = Camera::main()->WorldToScreenPoint(CellWorld(0, 1));
    Input::Queue({Input::Event::Kind::PointerMove, {next.x, next.y}});
    Frames(1);
    EXPECT_EQ(ChainLength(), 2u);
}

TEST_F(GameplayTouchTest, InputIsReadOnlyWhileTheLevelRuns) {
    struct Case {
        // Each row differs from a running level in exactly one flag, so a failure points to the
        // condition that was not checked.
        bool started, paused, processing, ended;
    } cases[] = {{false, false, false, false}, {true, true, false, false}, {true, false, true, false}, {true, false, false, true}};
    for (const Case& c : cases) {
        gameplay->isStarted = c.started;
        gameplay->isPaused = c.paused;
        gameplay->SetIsOnProcess(c.processing);
        gameplay->isEnded = c.ended;
        Vector3 screen = Camera::main()->WorldToScreenPoint(CellWorld(0, 0));
        Input::Queue({Input::Event::Kind::PointerDown, {screen.x, screen.y}});
        Frames(1);
        // Lets go of the pointer, so the next row begins with a fresh press.
        Input::Queue({Input::Event::Kind::PointerUp, {screen.x, screen.y}});
        Frames(1);
        EXPECT_EQ(ChainLength(), 0u);
    }
}
}

namespace {
TEST_F(GameplayTouchTest, TheBackKeyFlipsPauseOnlyWhileTheLevelIsStartedAndUndecided) {
    struct Case {
        bool started, ended;
        bool pausedAfterOne;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    // The second press must leave the level unpaused in each row: it undoes the first one where
    // the key works, and changes nothing where it does not.
    for (const Case& c : cases) {
        gameplay->isStarted = c.started;
        gameplay->isEnded = c.ended;
        gameplay->isPaused = false;
        Input::Queue({Input::Event::Kind::BackKey, {}});
        Frames(1);
        EXPECT_EQ(gameplay->isPaused, c.pausedAfterOne) << c.started << c.ended;
        Input::Queue({Input::Event::Kind::BackKey, {}});
        Frames(1);
        EXPECT_FALSE(gameplay->isPaused);
    }
}
}

namespace {
// Tap to link: each touch pressed and let go on one cell.
class TapToLinkTest : public GameplayTouchTest {
protected:
    void SetUp() override {
        GameplayTouchTest::SetUp();
        gameplay->tapToLink = true;
    }
    // Press and release on the same cell with no move between them, which is what separates a tap
    // from a drag.
    void Tap(int row, int col) {
        gameplay->TouchBegan(CellWorld(row, col));
        gameplay->TouchEnded(CellWorld(row, col));
    }
    // Copies the chain as plain pointers, in link order, so it can be compared with a list of At()
    // results.
    std::vector<MonsterController*> Chain() const {
        std::vector<MonsterController*> out;
        for (const auto& m : gameplay->SelectedMonsterList) out.push_back(m.get());
        return out;
    }
};

TEST_F(TapToLinkTest, TapsBuildStepBackAndReleaseAsADragWould) {
    Tap(0, 0);
    Tap(0, 1);
    Tap(0, 2);
    EXPECT_EQ(Chain(), (std::vector<MonsterController*>{At(0, 0), At(0, 1), At(0, 2)}));
    EXPECT_EQ(gameplay->SelectionLineList.size(), 2u);
    EXPECT_FALSE(gameplay->IsOnProcess()) << "nothing is released between taps";

    Tap(1, 1);  // blue: out of reach, a new chain starts there
    EXPECT_EQ(Chain(), (std::vector<MonsterController*>{At(1, 1)}));
    EXPECT_FALSE(At(0, 0)->_isSelected);
    EXPECT_TRUE(gameplay->SelectionLineList.empty());

    Tap(0, 0);
    Tap(0, 1);
    Tap(0, 2);
    Tap(1, 5);  // red, three columns from the end: a new chain
    EXPECT_EQ(Chain(), (std::vector<MonsterController*>{At(1, 5)}));
    Tap(0, 4);
    Tap(0, 5);
    // The chain is (1, 5), (0, 4), (0, 5) here, so this tap takes (0, 5) off rather than starting
    // anew.
    Tap(0, 4);  // the second-to-last: a step back
    EXPECT_EQ(Chain(), (std::vector<MonsterController*>{At(1, 5), At(0, 4)}));
    EXPECT_FALSE(At(0, 5)->_isSelected);
    Tap(0, 5);
    Tap(1, 4);
    ASSERT_EQ(Chain().size(), 4u);
    // Tapping the end a second time is how a tapped chain is released; the earlier taps left it
    // waiting.
    Tap(1, 4);  // the end: released
    EXPECT_TRUE(gameplay->IsOnProcess());
}

TEST_F(TapToLinkTest, ADragStillWorksAndTapsOffTheBoardKeepTheChain) {
    Tap(0, 0);
    gameplay->TouchBegan({-10, 10, 0});
    gameplay->TouchEnded({-10, 10, 0});
    EXPECT_EQ(Chain().size(), 1u);
    // From the held end a drag goes on and is released when it ends.
    gameplay->TouchBegan(CellWorld(0, 0));
    gameplay->TouchMoved(CellWorld(0, 1));
    gameplay->TouchMoved(CellWorld(0, 2));
    EXPECT_EQ(Chain().size(), 3u);
    // This touch moved over further pieces, so letting go releases the chain, unlike a tap that
    // merely adds a piece.
    gameplay->TouchEnded(CellWorld(0, 2));
    EXPECT_TRUE(gameplay->IsOnProcess());
}

TEST_F(GameplayTouchTest, EachLinkVibratesOnlyWithVibrationOn) {
    for (bool on : {false, true}) {
        gameplay->SelectedMonsterList.clear();
        gameplay->SelectionLineList.clear();
        gameplay->LastSelectedMonster = nullptr;
        gameplay->vibrateOnLink = on;
        // The counter keeps running across passes, so only its growth is compared: three pieces,
        // two links, two vibrations.
        const int before = Application::vibrations();
        TouchPath({{0, 0}, {0, 1}, {0, 2}});
        EXPECT_EQ(Application::vibrations() - before, on ? 2 : 0);
    }
}
}
