/*
 * Tests the chain search on boards written as text, first by itself and then against the running
 * game. A test lays out cells with With and SetBoard, takes a ChainSearch::Board from the live map
 * through Read, and hands that to the search. ChainSimulation predicts a chain's yield and then
 * draws the same chain by touch, so the prediction has to come before the board changes.
 * ChainChoice sets the objectives before it asks for the best chain, because the needs are read
 * from the stat object.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/ChainSearch.h"
#include "board/MapController.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "support/BoardSceneTest.h"

namespace {
using Cell = ChainSearch::Cell;
using Chain = ChainSearch::Chain;

// Eight rows of six cells. A cell is two characters plus a space, so column c starts at character
// c * 3: column 4 starts at 12.
const std::vector<std::string> EMPTY(8, ".. .. .. .. .. ..");

// Edits its own copy of the rows in list order, so a later entry for the same cell wins. A code
// must be exactly two characters, or the columns to its right shift.
std::vector<std::string> With(std::vector<std::string> rows, std::vector<std::pair<Cell, const char*>> cells) {
    for (auto& [cell, code] : cells) rows[std::size_t(cell.row)].replace(std::size_t(cell.col) * 3, 2, code);
    return rows;
}

// Turns each chain into a mask with one bit per cell, so chains over the same cells in another
// order count once. Cell (1,2) sets bit 8 and the last cell, (7,5), bit 47, which fits in 64 bits.
std::set<std::uint64_t> MemberSets(const std::vector<Chain>& chains) {
    std::set<std::uint64_t> sets;
    for (const Chain& chain : chains) {
        std::uint64_t bits = 0;
        for (Cell cell : chain) bits |= std::uint64_t(1) << (cell.row * 6 + cell.col);
        sets.insert(bits);
    }
    return sets;
}

class ChainSearchTest : public BoardSceneTest {
protected:
    ChainSearch::Board Read() const { return ChainSearch::Read(*map); }
};

TEST_F(ChainSearchTest, FindsEveryDistinctSetOfMembersAndEachChainCanBeDrawn) {
    // Four red pieces in a bent line through a diagonal, a red mineral beside them, an ice block
    // and an egg that carry red in their colour field but never link.
    SetBoard(With(EMPTY,
                  {{{0, 0}, "13"}, {{1, 1}, "13"}, {{1, 2}, "23"}, {{2, 2}, "53"}, {{0, 3}, "73"}, {{0, 4}, "83"},
                   {{5, 5}, "10"}, {{6, 5}, "10"}}));
    // The pieces at (5,5) and (6,5) match and touch, but two are too few, so they add nothing to
    // the expected four.
    const auto chains = ChainSearch::LegalChains(Read());
    for (const Chain& chain : chains) EXPECT_TRUE(ChainSearch::IsLegal(Read(), chain));
    // The four red pieces (0,0)-(1,1)-(1,2)-(2,2) touch as a path with (1,1)-(2,2) a diagonal
    // too: sets of three are {00,11,12} {00,11,22} {11,12,22}, and the four together.
    EXPECT_EQ(MemberSets(chains).size(), 4u);
    EXPECT_EQ(chains.size(), 4u) << "one chain per set of members";
    EXPECT_TRUE(ChainSearch::LegalChains(Read(), ChainSearch::DEFAULT_LIMIT, 3).size() == 3u);
}

TEST_F(ChainSearchTest, ALegalChainTouchesStepByStepInOneColourOverSelectablePieces) {
    SetBoard(With(EMPTY, {{{3, 0}, "13"}, {{3, 1}, "13"}, {{3, 2}, "73"}, {{3, 3}, "13"}, {{4, 1}, "13"}}));
    const auto board = Read();
    EXPECT_TRUE(ChainSearch::IsLegal(board, {{3, 0}, {3, 1}, {4, 1}}));
    EXPECT_FALSE(ChainSearch::IsLegal(board, {{3, 0}, {3, 1}})) << "two are too few";
    // Each step touches and each piece is red, so only the repeated (3,0) can make this chain
    // illegal.
    EXPECT_FALSE(ChainSearch::IsLegal(board, {{3, 0}, {4, 1}, {3, 1}, {3, 0}})) << "a cell twice";
    // The ice at (3,2) has the same second digit as its neighbours, so its kind must be what
    // breaks the chain.
    EXPECT_FALSE(ChainSearch::IsLegal(board, {{3, 1}, {3, 2}, {3, 3}})) << "ice never links";
    EXPECT_FALSE(ChainSearch::IsLegal(board, {{3, 0}, {4, 1}, {3, 3}})) << "(4,1) and (3,3) do not touch";
    EXPECT_FALSE(ChainSearch::IsLegal(board, {{3, 0}, {3, 1}, {2, 1}})) << "another colour";
}

struct KillCase {
    // Becomes part of the test's name through the lambda below, so it must be unique in the suite
    // and free of spaces.
    const char* name;
    std::vector<std::pair<Cell, const char*>> cells;
    // In drawing order: the first cell gets the touch down, the others a move each.
    Chain chain;
};

class ChainSimulation : public ChainSearchTest, public testing::WithParamInterface<KillCase> {};

// What the search predicts for a chain is what the game then does with it.
TEST_P(ChainSimulation, PredictsTheGamesScoreAndCollectedPieces) {
    // Five colours, no two touching pieces alike, around the case's pieces.
    SetBoard(With(NoMoveBoard(), GetParam().cells));
    // Switches on the collecting of eggs in the bottom row, which EggComesDown needs, and keeps
    // none in reserve for the refill to add.
    map->PrepareEgpool(0);
    SetObjectives({99, 99, 99, 99, 99, 0, 99, 99, 99});
    stat->SetLimit({GameStat::LIMIT_MOVES, 20, 0, 0, 0});
    gameplay->isStarted = true;
    const Chain& chain = GetParam().chain;
    ASSERT_TRUE(ChainSearch::IsLegal(Read(), chain));
    // Taken before the first touch, since Read looks at the live map and the release below changes
    // it.
    const ChainSearch::Effect predicted = ChainSearch::Simulate(Read(), chain);

    gameplay->TouchBegan(CellWorld(chain[0].row, chain[0].col));
    for (std::size_t i = 1; i < chain.size(); ++i) gameplay->TouchMoved(CellWorld(chain[i].row, chain[i].col));
    // If a touch missed its cell, the game would play a different chain from the simulated one and
    // the comparison would mean nothing.
    ASSERT_EQ(gameplay->SelectedMonsterList.size(), chain.size());
    gameplay->TouchEnded({});
    // Stops as soon as the game hands back control; the bound of 1200 frames, 20 seconds of game
    // time, keeps a stuck board from hanging the test.
    for (int i = 0; i < 1200 && gameplay->IsOnProcess(); ++i) Frames(1);
    Frames(120);  // the last flights arrive

    for (int id = 0; id < GameStat::RESOURCE_COUNT; ++id)
        EXPECT_EQ(stat->GetResource(id), predicted.collected[std::size_t(id)]) << "resource " << id;
}

// In the blitz case the bomb at (2,4) is outside the chain but on the blitz's row, so only a chain
// reaction can set it off. In EggComesDown the chain clears (6,2) and (7,2), so the egg drops from
// row 5 to row 7. In EggHeldByAShovel the piece at (7,5) stays, so the egg stops at row 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChainSimulation,
    testing::Values(
        KillCase{"FiveWithTheirBonus", {{{0, 0}, "13"}, {{0, 1}, "13"}, {{0, 2}, "13"}, {{0, 3}, "13"}, {{0, 4}, "13"}},
                 {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
        KillCase{"BombFourthBlastsItsSquare",
                 {{{4, 0}, "13"}, {{4, 1}, "13"}, {{4, 2}, "13"}, {{4, 3}, "23"}},
                 {{4, 0}, {4, 1}, {4, 2}, {4, 3}}},
        KillCase{"BlitzSetsOffABomb",
                 {{{2, 0}, "33"}, {{1, 0}, "13"}, {{1, 1}, "13"}, {{2, 4}, "21"}},
                 {{1, 1}, {1, 0}, {2, 0}}},
        KillCase{"IceChippedAndBroken",
                 {{{6, 0}, "12"}, {{6, 1}, "12"}, {{6, 2}, "12"}, {{5, 1}, "71"}, {{7, 2}, "73"}, {{6, 3}, "71"}},
                 {{6, 0}, {6, 1}, {6, 2}}},
        KillCase{"MineralWithAShovel", {{{3, 3}, "12"}, {{3, 4}, "52"}, {{3, 5}, "62"}}, {{3, 3}, {3, 4}, {3, 5}}},
        KillCase{"MineralWithoutAShovel", {{{3, 3}, "12"}, {{3, 4}, "52"}, {{4, 4}, "12"}}, {{3, 3}, {3, 4}, {4, 4}}},
        KillCase{"EggComesDown",
                 {{{5, 2}, "80"}, {{6, 1}, "13"}, {{6, 2}, "13"}, {{7, 2}, "13"}, {{7, 1}, "11"}},
                 {{6, 1}, {6, 2}, {7, 2}}},
        KillCase{"EggHeldByAShovel",
                 {{{4, 5}, "80"}, {{5, 5}, "13"}, {{6, 5}, "13"}, {{6, 4}, "13"}, {{7, 5}, "62"}},
                 {{5, 5}, {6, 5}, {6, 4}}}),
    [](const auto& param) { return std::string(param.param.name); });

struct GoalCase {
    const char* name;
    // Indexed by resource: 0 to 4 are the colours, 5 the score, 6 crystals, 7 eggs and 8 ice.
    std::vector<int> objectives;
    std::vector<std::pair<Cell, const char*>> cells;
    Cell expectedMember;  // the best chain holds this cell
};

class ChainChoice : public ChainSearchTest, public testing::WithParamInterface<GoalCase> {};

// A long red chain in the top row competes with a short one made for the level's objective.
TEST_P(ChainChoice, TheBestChainServesTheObjectives) {
    auto cells = GetParam().cells;
    // Added last, so the red row would overwrite a case's own cells in row 0; the cases keep to
    // rows 4 to 7.
    for (int c = 0; c < 6; ++c) cells.push_back({{0, c}, "13"});
    SetBoard(With(EMPTY, cells));
    SetObjectives(GetParam().objectives);
    const auto best = ChainSearch::Best(Read(), ChainSearch::ReadNeeds(*stat));
    ASSERT_TRUE(best.has_value());
    EXPECT_TRUE(std::find(best->chain.begin(), best->chain.end(), GetParam().expectedMember) != best->chain.end());
}

// Outside the red row each case has just three cells that can link, so a chain there must use all
// three. Whichever of them is the expected member, finding it proves that the short chain won.
INSTANTIATE_TEST_SUITE_P(
    Goals, ChainChoice,
    testing::Values(
        GoalCase{"NoObjectiveTakesTheLongest", {0, 0, 0, 0, 0, 100000}, {{{5, 0}, "12"}, {{5, 1}, "12"}, {{5, 2}, "12"}}, {0, 5}},
        GoalCase{"ANeededColour", {0, 0, 5}, {{{5, 0}, "12"}, {{5, 1}, "12"}, {{5, 2}, "12"}}, {5, 1}},
        GoalCase{"Crystals", {0, 0, 0, 0, 0, 0, 2}, {{{5, 0}, "12"}, {{5, 1}, "52"}, {{5, 2}, "62"}}, {5, 1}},
        GoalCase{"Ice", {0, 0, 0, 0, 0, 0, 0, 0, 3}, {{{5, 0}, "12"}, {{5, 1}, "12"}, {{5, 2}, "12"}, {{6, 1}, "71"}, {{4, 1}, "71"}}, {5, 1}},
        GoalCase{"Eggs", {0, 0, 0, 0, 0, 0, 0, 1}, {{{4, 4}, "80"}, {{5, 4}, "12"}, {{6, 4}, "12"}, {{7, 4}, "12"}}, {6, 4}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ChainSearchTest, AHugeGroupStaysWithinTheLimitAndLeavesRoomForTheOthers) {
    std::vector<std::string> rows(8, "13 13 13 13 13 13");
    // Leaves 42 touching pieces of one colour above two groups of three. Each small group allows
    // one set of members, so a search that spent all 400 chains on the big group would miss them.
    rows[7] = "10 10 10 11 11 11";
    SetBoard(rows);
    const auto chains = ChainSearch::LegalChains(Read(), 400);
    EXPECT_LE(chains.size(), 400u);
    auto holds = [&](Cell cell) {
        return std::any_of(chains.begin(), chains.end(), [&](const Chain& chain) {
            return std::find(chain.begin(), chain.end(), cell) != chain.end();
        });
    };
    EXPECT_TRUE(holds({7, 0}) && holds({7, 5})) << "the small groups in the bottom row are found too";
    const auto longest = std::max_element(chains.begin(), chains.end(), [](auto& a, auto& b) { return a.size() < b.size(); });
    EXPECT_GE(longest->size(), 20u) << "depth first reaches the long chains of the big group";
}
}
