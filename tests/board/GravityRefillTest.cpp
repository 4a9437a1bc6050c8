/*
 * Runs falling, refilling, egg collection, re-rolling and the finish star on the map and checks
 * both the grid and the timing. Drop and Fill start coroutines that update the grid before the
 * first frame, while the pieces' transforms catch up as Frames advances. Tests can therefore read
 * At straight away, but AtCell holds only once a piece has landed. Sixty frames make a second, and
 * arrival times are bracketed by one check shortly before the expected moment and one shortly
 * after.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "board/MapController.h"
#include "board/MonsterController.h"
#include "board/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "support/BoardSceneTest.h"

namespace {

class Gravity : public BoardSceneTest {
protected:
    // Compares for exact equality, so a piece must end precisely on the cell's centre and not
    // merely near it.
    bool AtCell(MonsterController* piece, int row, int col) {
        return piece->transform().localPosition() == MapController::CellCentre(row, col);
    }
    void Drop() { map->StartCoroutine(map->DropObjectsToBottom()); }
    void Fill() { map->StartCoroutine(map->FillObjects()); }
};

TEST_F(Gravity, PiecesFallPastIceAndRestAboveBottomWater) {
    SetBoard({".. .. 12 .. .. ..",
              ".. .. 73 .. .. ..",
              ".. .. .. 14 .. ..",
              ".. .. 13 .. .. ..",
              ".. .. 13 .. .. ..",
              ".. .. 13 .. .. ..",
              ".. .. 13 .. .. ..",
              ".. .. 13 ~~ .. .."});
    SetObjectives({});
    map->ColorNumber = 1;
    MonsterController* aboveIce = At(0, 2);
    MonsterController* ice = At(1, 2);
    MonsterController* overWater = At(2, 3);
    Drop();

    EXPECT_EQ(At(2, 2), aboveIce) << "falls past the ice into the empty cell below it";
    EXPECT_EQ(At(1, 2), ice);
    EXPECT_EQ(At(6, 3), overWater);
    EXPECT_EQ(aboveIce->_positionX, 2);
    // A fall takes 0.1 s a row. After 6 frames (0.1 s) neither piece is down; after 13 the two-row
    // fall of 12 frames is over, and after 25 the four-row fall of 24 frames.
    Frames(6);
    EXPECT_FALSE(AtCell(aboveIce, 2, 2)) << "two rows take 0.2 s, ice row included";
    EXPECT_FALSE(AtCell(overWater, 6, 3)) << "four rows take 0.4 s";
    Frames(7);
    EXPECT_TRUE(AtCell(aboveIce, 2, 2));
    Frames(12);
    EXPECT_TRUE(AtCell(overWater, 6, 3));
    ExpectConsistent();
}

TEST_F(Gravity, NewPiecesStartEightRowsUpAndTakeSixTenthsOfASecond) {
    // Only two cells are open: (7,0), shut off by ice above it, and (0,5) at the top. No piece on
    // the board can fall into either, so both must be filled with new pieces.
    SetBoard({"73 12 12 12 12 ..",
              "73 12 12 12 12 12",
              "73 12 12 12 12 12",
              "73 12 12 12 12 12",
              "73 12 12 12 12 12",
              "73 12 12 12 12 12",
              "73 12 12 12 12 12",
              ".. 12 12 12 12 12"});
    Drop();
    MonsterController* bottom = At(7, 0);
    MonsterController* top = At(0, 5);
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(top, nullptr);
    // Eight rows above the target: 7 - 8 = -1 here, and 0 - 8 = -8 for the top piece.
    EXPECT_EQ(bottom->transform().localPosition(), MapController::CellCentre(-1, 0));
    EXPECT_EQ(top->transform().localPosition(), MapController::CellCentre(-8, 5));
    // Both need 0.6 s, or 36 frames, whatever their target row, so 33 frames are too few and 38
    // enough. At the falling speed of 0.1 s a row, eight rows would take 0.8 s.
    Frames(33);
    EXPECT_FALSE(AtCell(bottom, 7, 0));
    EXPECT_FALSE(AtCell(top, 0, 5));
    Frames(5);
    EXPECT_TRUE(AtCell(bottom, 7, 0));
    EXPECT_TRUE(AtCell(top, 0, 5));
}

// The expected number is the smaller of the pool and the room left under four eggs. With 10 in the
// pool and 3 on the board, that is min(10, 4 - 3) = 1.
struct EggCase {
    const char* name;
    int pool;
    int onBoard;
    int expectedEggs;
};

class EggRelease : public Gravity, public testing::WithParamInterface<EggCase> {};

TEST_P(EggRelease, AtMostFourEggsAndNeverMoreThanThePool) {
    map->eggPool = GetParam().pool;
    // Sets only the counter and places no eggs, so the eggs counted below are those the refill
    // made.
    map->currentEggCount = GetParam().onBoard;
    Fill();
    int eggs = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c)
            if (At(r, c)->ObjectID() == MonsterController::KIND_EGG) {
                ++eggs;
                EXPECT_FALSE(At(r, c)->IsSelectable());
            }
    EXPECT_EQ(eggs, GetParam().expectedEggs);
    // Each new egg moves from the pool to the board count. For ThreeOnBoard the pool goes from 10
    // to 9 and the count from 3 to 4.
    EXPECT_EQ(map->eggPool, GetParam().pool - eggs);
    EXPECT_EQ(map->currentEggCount, GetParam().onBoard + eggs);
}

INSTANTIATE_TEST_SUITE_P(Limits, EggRelease,
                         testing::Values(EggCase{"EmptyPool", 0, 0, 0}, EggCase{"FourOnBoard", 10, 4, 0},
                                         EggCase{"ThreeOnBoard", 10, 3, 1}, EggCase{"PoolOfTwo", 2, 0, 2},
                                         EggCase{"BigPool", 40, 0, 4}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Gravity, BottomEggsAreCollectedInOneCheckAndTheBoardFallsAgain) {
    SetBoard({"10 11 12 13 14 10",
              "11 12 13 14 10 11",
              "12 13 14 10 11 12",
              "13 14 10 11 12 13",
              "14 10 11 12 13 14",
              "10 11 12 13 14 10",
              "11 12 13 14 10 80",
              "80 12 80 ~~ 80 73"});
    SetObjectives({0, 0, 0, 0, 0, 0, 0, 3});
    map->PrepareEgpool(0);
    // Matches the four eggs laid out above; the three in the bottom row come off this count when
    // collected.
    map->currentEggCount = 4;
    map->ColorNumber = 1;
    gameplay->SetIsOnProcess(true);
    Fill();
    // The bottom check comes one second after the fill, so 61 frames land just past the first
    // pass. The second pass needs another second, which the 70 frames below cover.
    Frames(61);
    EXPECT_EQ(map->currentEggCount, 1) << "the egg above the ice block stays";
    EXPECT_EQ(At(6, 5)->ObjectID(), MonsterController::KIND_EGG);
    for (int c : {0, 2, 4}) EXPECT_NE(At(7, c)->ObjectID(), MonsterController::KIND_EGG);
    EXPECT_EQ(At(6, 3)->ObjectID(), MonsterController::KIND_MONSTER) << "the column over water fell too";
    EXPECT_TRUE(gameplay->IsOnProcess());
    ExpectConsistent();
    Frames(70);
    EXPECT_FALSE(gameplay->IsOnProcess()) << "the second pass found no egg and handed back";
    // Gives the collected eggs time to reach their objective before the resource is read.
    Frames(60);
    EXPECT_EQ(stat->GetResource(GameStat::MonsterType::EGG), 3);
}

TEST_F(Gravity, EggCheckIsOffUntilTheEggPoolIsPrepared) {
    SetBoard(NoMoveBoard());
    Place(7, 0, MonsterController::KIND_EGG, 0);
    // The egg already lies in the bottom row, so the false result comes from the unprepared pool
    // alone.
    EXPECT_FALSE(map->KillEggInBottom());
    map->PrepareEgpool(0);
    EXPECT_TRUE(map->KillEggInBottom());
    EXPECT_EQ(At(7, 0), nullptr);
}

TEST_F(Gravity, RefillClearsEveryMark) {
    SetBoard(NoMoveBoard());
    Place(3, 3, MonsterController::KIND_ICE, 2)->MarkedToKill = true;
    // This and (7,5) are the first and last cells of the grid, so a clearing loop that stops short
    // at either end fails.
    At(0, 0)->MarkedToKill = true;
    At(7, 5)->MarkedToKill = true;
    Fill();
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_FALSE(At(r, c)->MarkedToKill) << r << "," << c;
}

TEST_F(Gravity, ABoardWithoutAMoveIsRerolledAfterASecondAndDecidedASecondLater) {
    SetBoard(NoMoveBoard());
    map->PrepareEgpool(0);
    gameplay->SetIsOnProcess(true);
    Fill();
    // The re-roll is due at frame 60 and the decision at frame 120. The checks fall at frames 59,
    // 61, 119 and 122.
    Frames(59);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FALSE(map->HasAvailableMove());
    Frames(2);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"sfxNoMoreMove"});
    EXPECT_TRUE(map->HasAvailableMove());
    Frames(58);
    EXPECT_TRUE(gameplay->IsOnProcess());
    Frames(3);
    EXPECT_FALSE(gameplay->IsOnProcess());
}

TEST_F(Gravity, FinishStarBlastsTheSquareAroundItsTarget) {
    SetBoard(NoMoveBoard());
    map->KillMonsterAt(0, 0, -1);
    Sounds();
    const int before = Score();
    map->StartCoroutine(map->SpawnFinishStar());
    Frames(16);
    int emptied = 0, row = -1, col = -1;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c)
            if (!At(r, c) && (r || c)) {
                ++emptied;
                // The scan goes row by row, so the first empty cell is the square's top left
                // corner, and one down and one right of it is the centre.
                if (row < 0) row = r + 1, col = c + 1;
            }
    EXPECT_EQ(emptied, 9);
    EXPECT_EQ(Score() - before, 9 * 300);
    ASSERT_FALSE(Sounds().empty());
    // Three cells take 3 * 2 characters and 2 spaces, which makes 8. For a centre in column 2 the
    // text starts at character 3, the start of column 1.
    EXPECT_EQ(Board()[std::size_t(row)].substr(std::size_t(col - 1) * 3, 8), ".. .. ..");
}

TEST_F(Gravity, FinishStarTargetsStayWithinRowsTwoToFiveAndColumnsTwoToThree) {
    bool rowSeen[8] = {}, colSeen[6] = {};
    for (std::uint32_t seed = 1; seed <= 120; ++seed) {
        Random::InitState(seed);
        map->StartCoroutine(map->SpawnFinishStar());
        Frames(17);
        const Vector3 landed = map->StarRoot->GetChild(map->StarRoot->childCount() - 1)->localPosition();
        // Dividing by the cell size and dropping the fraction gives the cell's index; rows grow
        // downwards while y falls, hence the minus sign. The comparison with CellCentre confirms
        // the result.
        const int col = int(landed.x / MapController::GRID_SIZE);
        const int row = int(-landed.y / MapController::GRID_SIZE);
        ASSERT_EQ(landed, MapController::CellCentre(row, col));
        ASSERT_GE(row, 2);
        ASSERT_LE(row, 5);
        ASSERT_GE(col, 2);
        ASSERT_LE(col, 3);
        // Reached only after the range checks, which leave the test on failure, so the indexes
        // stay inside the arrays.
        rowSeen[row] = colSeen[col] = true;
    }
    // The range checks alone would pass if the star kept hitting one cell, so each row and column
    // must also turn up at least once in the 120 seeds.
    for (int r = 2; r <= 5; ++r) EXPECT_TRUE(rowSeen[r]) << r;
    for (int c = 2; c <= 3; ++c) EXPECT_TRUE(colSeen[c]) << c;
}

}  // namespace
