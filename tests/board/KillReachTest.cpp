/*
 * Checks which cells a kill strikes from a given cell, in what order, and whether it counts as a
 * blast. Each table row gives a kind, a cell and the expected list; one parameterised test builds
 * the reach and compares its whole range. The lists run row by row, left to right, and leave out
 * cells beyond the 8 by 6 board.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/KillReach.h"
#include "board/MonsterController.h"

namespace {
using Cell = KillReach::Cell;

struct ReachCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold letters,
    // digits or underscores.
    const char* name;
    int kind;
    Cell at;
    bool blasts;
    std::vector<Cell> reached;  // in the order the kill takes them up
};

class Reach : public testing::TestWithParam<ReachCase> {};

// The order matters: the hits die one after the other, each with its own sound and reaction.
TEST_P(Reach, ListsTheCellsOnTheBoardInTheOrderTheyAreHit) {
    const ReachCase& c = GetParam();
    const KillReach reach = KillReach::Of(c.kind, c.at.row, c.at.col);
    EXPECT_EQ(reach.Blasts(), c.blasts);
    EXPECT_EQ(std::vector<Cell>(reach.begin(), reach.end()), c.reached);
}  // namespace

// A bomb at {0, 0} has five of its eight neighbours off the board, which leaves three. Its own
// cell is not listed, while a blitz lists its own.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Reach,
    testing::Values(
        ReachCase{"BombInTheMiddle", MonsterController::KIND_BOMB, {3, 2}, true,
                  {{2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 3}, {4, 1}, {4, 2}, {4, 3}}},
        ReachCase{"BombInTheTopCorner", MonsterController::KIND_BOMB, {0, 0}, true, {{0, 1}, {1, 0}, {1, 1}}},
        ReachCase{"BombInTheBottomCorner", MonsterController::KIND_BOMB, {7, 5}, true, {{6, 4}, {6, 5}, {7, 4}}},
        ReachCase{"RowBlitzTakesItsOwnCellToo", MonsterController::KIND_H_BLITZ, {2, 3}, true,
                  {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}},
        ReachCase{"ColumnBlitz", MonsterController::KIND_V_BLITZ, {0, 5}, true,
                  {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}},
        ReachCase{"MonsterChipsAboveLeftRightBelow", MonsterController::KIND_MONSTER, {4, 4}, false,
                  {{3, 4}, {4, 3}, {4, 5}, {5, 4}}},
        ReachCase{"MonsterInTheCorner", MonsterController::KIND_MONSTER, {0, 0}, false, {{0, 1}, {1, 0}}},
        ReachCase{"EggOnTheBottomRow", MonsterController::KIND_EGG, {7, 3}, false, {{6, 3}, {7, 2}, {7, 4}}},
        ReachCase{"BreakingIceChipsNothing", MonsterController::KIND_ICE, {3, 3}, false, {}}),
    [](const auto& param) { return std::string(param.param.name); });
}  // namespace
