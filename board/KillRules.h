#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "board/KillReach.h"
#include "board/MonsterController.h"

// What a released chain does to each cell, and the points it scores, written once. The game kills
// its own pieces with these rules and the chain search kills copies of them, so the two cannot
// disagree. A board type B gives the rules its pieces and hears of what they do:
//   B::Piece                      a handle, false when a cell holds nothing
//   Piece At(int row, int col)
//   int Kind(Piece), Colour(Piece), Points(Piece); bool Marked(Piece)
//   void SetColour(Piece, int), SetPoints(Piece, int), Mark(Piece)
//   void Fired(Piece, int row, int col)     a bomb or a blitz goes off
//   void Chipped(Piece, int hitsLeft)       an ice block lost a hit (colour and points already set)
//   void ChipHeard()                        after the hit and the break it may cause
//   void Died(Piece, int row, int col)      scores its points, collects it and takes it off
namespace KillRules {

// From the fourth member on, each piece is worth 50 more than the one before.
inline int MemberBonus(std::size_t index) { return index > 2 ? 50 * int(index) - 100 : 0; }

inline bool Digging(int kind) { return kind == MonsterController::KIND_MINERAL || kind == MonsterController::KIND_SHOVEL; }

// Kills the piece in a cell with everything it sets off, depth first: a special that it reaches
// fires completely before the next reached piece is handled.
template <class B>
void Kill(B& board, int row, int col) {
    using Piece = typename B::Piece;
    Piece victim = board.At(row, col);
    if (!victim) return;
    // A piece being killed is condemned: a blitz's own row or column never takes it in again.
    board.Mark(victim);

    std::vector<std::pair<Piece, KillReach::Cell>> hits;
    auto listed = [&](Piece piece) {
        return std::any_of(hits.begin(), hits.end(), [&](const auto& hit) { return hit.first == piece; });
    };
    const KillReach reach = KillReach::Of(board.Kind(victim), row, col);
    for (KillReach::Cell cell : reach) {
        Piece hit = board.At(cell.row, cell.col);
        if (!hit || board.Marked(hit) || listed(hit)) continue;
        if (reach.Blasts()) {
            // A blast takes every piece it reaches, at twice the points of the piece that fired.
            board.SetPoints(hit, board.Points(victim) * 2);
        } else if (board.Kind(hit) != MonsterController::KIND_ICE) {
            // Any other death only chips the ice blocks beside it.
            continue;
        }
        hits.push_back({hit, cell});
    }
    if (reach.Blasts()) board.Fired(victim, row, col);

    for (const auto& [hit, cell] : hits) {
        switch (board.Kind(hit)) {
        case MonsterController::KIND_MONSTER:
        case MonsterController::KIND_BOMB:
        case MonsterController::KIND_H_BLITZ:
        case MonsterController::KIND_V_BLITZ:
            board.Mark(hit);
            Kill(board, cell.row, cell.col);
            break;
        case MonsterController::KIND_ICE: {
            // An ice block that an earlier blast of this reaction already hit, or broke, is not
            // hit again: one hit per block per chain.
            if (board.Marked(hit) || board.At(cell.row, cell.col) != hit) break;
            const int hitsLeft = board.Colour(hit) - 1;
            board.SetColour(hit, hitsLeft);
            if (hitsLeft >= 0) board.SetPoints(hit, MonsterController::BASE_POINTS);
            board.Chipped(hit, hitsLeft);
            board.Mark(hit);
            if (hitsLeft < 1) Kill(board, cell.row, cell.col);
            board.ChipHeard();
            break;
        }
        default:
            // Minerals, shovels and eggs withstand a blast.
            break;
        }
    }
    board.Died(victim, row, col);
}

// A released chain, killed member by member in the order it was drawn.
class ChainKill {
public:
    ChainKill() = default;
    // Every member is marked before the first kill, so no blast hits one out of turn.
    template <class B>
    ChainKill(B& board, std::vector<KillReach::Cell> cells) : members(std::move(cells)) {
        bool crystal = false, shovel = false;
        for (KillReach::Cell cell : members) {
            auto piece = board.At(cell.row, cell.col);
            if (!piece) continue;
            board.Mark(piece);
            crystal = crystal || board.Kind(piece) == MonsterController::KIND_MINERAL;
            shovel = shovel || board.Kind(piece) == MonsterController::KIND_SHOVEL;
        }
        digs = crystal && shovel;
    }

    // Kills the next member; false once every member has had its turn.
    template <class B>
    bool Next(B& board) {
        if (next >= members.size()) return false;
        const std::size_t index = next++;
        const KillReach::Cell cell = members[index];
        auto piece = board.At(cell.row, cell.col);
        if (!piece) return true;
        board.SetPoints(piece, board.Points(piece) + MemberBonus(index));
        // A mineral dies only with a shovel in the chain, and a shovel only with a mineral.
        if (!Digging(board.Kind(piece)) || digs) Kill(board, cell.row, cell.col);
        return true;
    }

    std::size_t size() const { return members.size(); }

private:
    std::vector<KillReach::Cell> members;
    std::size_t next = 0;
    bool digs = false;
};

}  // namespace KillRules
