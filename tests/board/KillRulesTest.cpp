#include <string>
#include <vector>

#include "board/ChainSearch.h"
#include "board/MapController.h"
#include "board/MonsterController.h"
#include "engine/core/Random.h"
#include "support/BoardSceneTest.h"

namespace {

// A board dense with everything a kill can meet: three colours so chains are long and many,
// specials, minerals with shovels, ice of every strength, eggs, blocked cells and holes.
std::vector<std::string> RandomBoard() {
    std::vector<std::string> rows;
    for (int r = 0; r < 8; ++r) {
        std::string line;
        for (int c = 0; c < 6; ++c) {
            if (c) line += ' ';
            const int roll = Random::Range(0, 100);
            const char colour = char('0' + Random::Range(0, 3));
            if (roll < 6) line += "##";
            else if (roll < 9) line += "..";
            else if (roll < 15) line += std::string("2") + colour;
            else if (roll < 20) line += std::string("3") + colour;
            else if (roll < 25) line += std::string("4") + colour;
            else if (roll < 30) line += std::string("5") + colour;
            else if (roll < 35) line += std::string("6") + colour;
            else if (roll < 47) line += std::string("7") + char('1' + Random::Range(0, 3));
            else if (roll < 50) line += "80";
            else line += std::string("1") + colour;
        }
        rows.push_back(line);
    }
    return rows;
}

std::vector<std::string> Rows(const ChainSearch::Board& board) {
    std::vector<std::string> rows;
    for (int r = 0; r < 8; ++r) {
        std::string line;
        for (int c = 0; c < 6; ++c) {
            if (c) line += ' ';
            const ChainSearch::Piece& piece = board.cells[std::size_t(r)][std::size_t(c)];
            if (piece.kind) line += std::to_string(piece.kind) + std::to_string(piece.colour);
            else line += board.blocked[std::size_t(r)][std::size_t(c)] ? "##" : "..";
        }
        rows.push_back(line);
    }
    return rows;
}

std::string Text(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

class KillRulesTest : public BoardSceneTest {};

// The chain search kills a copy of the board, the game its own pieces: for any chain on any
// board both leave every cell alike and score the same points.
TEST_F(KillRulesTest, TheSearchAndTheGameKillEveryChainAlike) {
    Random::InitState(2112);
    // No objectives: the dead splash and go back to the pool at once, no flight waits for frames.
    SetObjectives({});
    int chains = 0, blasts = 0, iceHits = 0, digs = 0;
    for (int b = 0; b < 250; ++b) {
        const auto rows = RandomBoard();
        SetBoard(rows);
        // Chains one after another on the same board, with no fall between: pieces that
        // withstood a blast carry its doubled points into the next one.
        for (int pick = 0; pick < 4; ++pick) {
            const auto legal = ChainSearch::LegalChains(ChainSearch::Read(*map), 400);
            if (legal.empty()) break;
            // The refill clears the kill marks after every chain.
            for (auto& row : map->MonsterArray)
                for (auto& piece : row)
                    if (piece) piece->MarkedToKill = false;
            const ChainSearch::Chain chain = legal[std::size_t(Random::Range(0, int(legal.size())))];

            ChainSearch::Board predicted;
            const ChainSearch::Effect effect = ChainSearch::Simulate(ChainSearch::Read(*map), chain, &predicted);
            const int scoreBefore = Score();
            const auto before = Board();
            KillRules::ChainKill kill = map->BeginChainKill(chain);
            std::size_t turns = 0;
            while (map->KillNextMember(kill)) ++turns;
            EXPECT_EQ(turns, chain.size()) << "one turn per member";

            const auto after = Board();
            ASSERT_EQ(Text(after), Text(Rows(predicted))) << "board " << b << ", chain " << pick << " on\n" << Text(before);
            ASSERT_EQ(Score() - scoreBefore, effect.killPoints) << "board " << b << ", chain " << pick << " on\n" << Text(before) << "to\n" << Text(after);
            ++chains;
            blasts += effect.specialsFired > 0;
            iceHits += effect.iceHits > 0;
            digs += effect.collected[6] > 0;
        }
    }
    // The boards met every rule many times over.
    EXPECT_GT(chains, 800);
    EXPECT_GT(blasts, 200);
    EXPECT_GT(iceHits, 200);
    EXPECT_GT(digs, 30);
}

}  // namespace
