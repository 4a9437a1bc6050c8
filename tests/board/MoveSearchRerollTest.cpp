/*
 * Tests how the board finds out whether a chain is possible and what it does when none is. Small
 * boards are written as text, mostly by placing a few codes on an empty one, then loaded into the
 * map. The search tests ask for a move or walk linked colours to a set depth. The reroll tests
 * expect a shuffle first, a recolouring when no shuffle can help, and an untouched board with a
 * log line when neither can.
 */
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/MapController.h"
#include "board/MonsterController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "support/BoardSceneTest.h"

namespace {

// Eight rows of six cells, two characters each with a space between, so column c starts at
// character 3 * c. Piece codes give the kind, then the colour: "53" is kind 5 in colour 3.
const std::vector<std::string> EMPTY(8, ".. .. .. .. .. ..");

// Takes the board by value, so the shared EMPTY stays as it is. Codes must be two characters long
// or the columns after them shift; the cell {3, 1} replaces characters 3 and 4 of row 3.
std::vector<std::string> With(std::vector<std::string> board, std::vector<std::pair<std::pair<int, int>, const char*>> cells) {
    for (auto& [cell, code] : cells) board[std::size_t(cell.first)].replace(std::size_t(cell.second) * 3, 2, code);
    return board;
}

struct MoveCase {
    const char* name;
    std::vector<std::pair<std::pair<int, int>, const char*>> cells;
    bool hasMove;
};

// BoardSceneTest already brings in the gtest base class, so the parameter comes through
// WithParamInterface; TestWithParam would add that base a second time.
class MoveSearch : public BoardSceneTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(MoveSearch, FindsThreeTouchingSelectablePiecesOfOneColour) {
    SetBoard(With(EMPTY, GetParam().cells));
    EXPECT_EQ(map->HasAvailableMove(), GetParam().hasMove);
}

// Touching includes diagonals. In ThirdTwoCellsAway the pieces at {2, 1} and {2, 2} touch, but the
// other two are both two cells from {2, 2}, so no group reaches three. BombCountsForItsColour
// links kinds 1, 2 and 3 through their common colour 3.
INSTANTIATE_TEST_SUITE_P(
    Boards, MoveSearch,
    testing::Values(MoveCase{"Diagonal", {{{2, 1}, "13"}, {{3, 2}, "13"}, {{4, 3}, "13"}}, true},
                    MoveCase{"ThirdTwoCellsAway", {{{2, 1}, "13"}, {{2, 2}, "13"}, {{2, 4}, "13"}, {{4, 2}, "13"}}, false},
                    MoveCase{"Minerals", {{{5, 0}, "53"}, {{5, 1}, "53"}, {{6, 1}, "53"}}, true},
                    MoveCase{"BombCountsForItsColour", {{{0, 0}, "13"}, {{0, 1}, "23"}, {{1, 2}, "33"}}, true},
                    MoveCase{"Eggs", {{{0, 0}, "83"}, {{0, 1}, "83"}, {{0, 2}, "83"}}, false},
                    MoveCase{"IceBlocks", {{{7, 3}, "73"}, {{7, 4}, "73"}, {{7, 5}, "73"}}, false},
                    MoveCase{"IceBridgesNothing", {{{3, 0}, "13"}, {{3, 1}, "13"}, {{3, 2}, "73"}, {{3, 3}, "13"}}, false},
                    MoveCase{"Empty", {}, false}),
    [](const auto& param) { return std::string(param.param.name); });

struct DepthCase {
    int time;
    std::size_t reached;
};

class LinkedColourDepth : public BoardSceneTest, public testing::WithParamInterface<DepthCase> {};

// Five pieces of colour 2 and of mixed kinds lie in a row, with one of colour 1 below the last. A
// depth of 0 adds nothing, 1 adds the piece at {0, 1}, 2 goes on to {0, 2}, and -1 takes in all
// five but not the other colour.
TEST_P(LinkedColourDepth, EachStepDownUsesOneAndMinusOneHasNoLimit) {
    SetBoard(With(EMPTY, {{{0, 0}, "12"}, {{0, 1}, "12"}, {{0, 2}, "22"}, {{0, 3}, "52"}, {{0, 4}, "12"}, {{1, 4}, "11"}}));
    map->theList.clear();
    // The start piece is put in by the caller, and the expected sizes include it.
    map->theList.push_back(At(0, 0));
    map->CollectLinkedColor(0, 0, 2, map->theList, GetParam().time);
    EXPECT_EQ(map->theList.size(), GetParam().reached);
}

INSTANTIATE_TEST_SUITE_P(Depths, LinkedColourDepth,
                         testing::Values(DepthCase{0, 1}, DepthCase{1, 2}, DepthCase{2, 3}, DepthCase{-1, 5}));

class Reroll : public BoardSceneTest {
protected:
    int Count(const std::vector<std::string>& sounds, const std::string& clip) {
        int n = 0;
        for (const auto& s : sounds) n += s == clip;
        return n;
    }
};

TEST_F(Reroll, ShufflesOnlyMonstersAndSpecialsUntilAMoveExists) {
    const auto board = With(NoMoveBoard(), {{{0, 0}, "73"},
                                             {{2, 2}, "83"},
                                             {{4, 4}, "52"},
                                             {{6, 1}, "63"},
                                             {{7, 5}, "##"},
                                             {{3, 3}, "24"}});
    // Gathered over all 30 seeds, because a single shuffle may leave the bomb where it was.
    bool bombMoved = false;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SetBoard(board);
        ASSERT_FALSE(map->HasAvailableMove());
        std::vector<std::pair<int, int>> fixedCells{{0, 0}, {2, 2}, {4, 4}, {6, 1}};
        std::vector<MonsterController*> fixed;
        // Pointers are kept rather than codes, so that swapping a fixed piece for one that looks
        // the same would still be noticed.
        for (auto [r, c] : fixedCells) fixed.push_back(At(r, c));
        MonsterController* bomb = At(3, 3);
        // Empties the sound record, so the check after the reroll sees that call's sound alone.
        Sounds();
        Random::InitState(seed);

        map->RerollMap();

        EXPECT_TRUE(map->HasAvailableMove()) << "seed " << seed;
        EXPECT_EQ(Sounds(), std::vector<std::string>{"sfxNoMoreMove"});
        for (std::size_t i = 0; i < fixed.size(); ++i)
            EXPECT_EQ(At(fixedCells[i].first, fixedCells[i].second), fixed[i]) << "fixed pieces never move";
        EXPECT_EQ(Board()[7].substr(15), "##");
        // The bomb starts at row 3, column 3, so a change in either coordinate means it has moved.
        bombMoved = bombMoved || bomb->_positionX != 3 || bomb->_positionY != 3;
        ExpectConsistent();
    }
    EXPECT_TRUE(bombMoved);
}

TEST_F(Reroll, PiecesGlideToTheirNewCellsInFourTenthsOfASecond) {
    SetBoard(NoMoveBoard());
    map->RerollMap();
    Frames(20);
    int arrived = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c) arrived += At(r, c)->transform().localPosition() == MapController::CellCentre(r, c);
    // The glide takes 24 frames. After 20 some pieces must still be under way, but a shuffle may
    // give a piece its old cell back, so the test can't ask that none has arrived.
    EXPECT_LT(arrived, 48);
    Frames(6);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(At(r, c)->transform().localPosition(), MapController::CellCentre(r, c)) << r << "," << c;
}

TEST_F(Reroll, RecoloursWhenNoShuffleCanMakeAMove) {
    // Three touching pieces of three colours: swapping them never makes a group.
    SetBoard(With(EMPTY, {{{3, 1}, "10"}, {{3, 2}, "11"}, {{4, 2}, "12"}, {{4, 3}, "53"}}));
    map->RerollMap();
    EXPECT_TRUE(map->HasAvailableMove());
    EXPECT_TRUE(Log::Contains("recoloured"));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"sfxNoMoreMove"});
}

TEST_F(Reroll, RecolouringMatchesAMineralItCannotMove) {
    SetBoard(With(EMPTY, {{{0, 0}, "54"}, {{0, 1}, "10"}, {{7, 5}, "11"}}));
    map->RerollMap();
    // The mineral and its neighbour make two, and the cell at {7, 5} is too far away to supply the
    // third, whatever the colours.
    EXPECT_FALSE(map->HasAvailableMove()) << "two pieces that can never touch a third";
    SetBoard(With(EMPTY, {{{0, 0}, "54"}, {{0, 1}, "10"}, {{1, 1}, "11"}}));
    map->RerollMap();
    EXPECT_TRUE(map->HasAvailableMove());
    // The mineral keeps its colour 4, so both monsters have to take it on for the three to match.
    EXPECT_EQ(At(0, 1)->ObjectColor(), 4);
    EXPECT_EQ(At(1, 1)->ObjectColor(), 4);
}

struct HopelessCase {
    const char* name;
    std::vector<std::pair<std::pair<int, int>, const char*>> cells;
};

// Each board lacks three touching pieces that could share a colour. Ice leaves a pair on either
// side, and the lone monster between minerals of colours 0 and 1 can match just one of them. Three
// eggs of one colour don't count, as eggs can't be selected.
class HopelessReroll : public BoardSceneTest, public testing::WithParamInterface<HopelessCase> {};

TEST_P(HopelessReroll, LogsAndLeavesTheBoardAsItIs) {
    SetBoard(With(EMPTY, GetParam().cells));
    const auto before = Board();
    map->RerollMap();
    EXPECT_EQ(Board(), before);
    EXPECT_TRUE(Log::Contains("No move can be made"));
    EXPECT_TRUE(Sounds().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Boards, HopelessReroll,
    testing::Values(HopelessCase{"NoPieces", {}},
                    HopelessCase{"TwoPieces", {{{0, 0}, "10"}, {{0, 1}, "11"}}},
                    HopelessCase{"ApartByIce", {{{0, 0}, "10"}, {{0, 1}, "11"}, {{0, 2}, "73"}, {{0, 3}, "12"}, {{0, 4}, "13"}}},
                    HopelessCase{"MineralsOfTwoColours", {{{0, 0}, "50"}, {{0, 1}, "10"}, {{0, 2}, "51"}}},
                    HopelessCase{"EggsOnly", {{{0, 0}, "80"}, {{0, 1}, "80"}, {{0, 2}, "80"}}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
