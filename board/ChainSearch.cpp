/*
 * Finds the chains that can be drawn on a copied board and rates them against the level's needs.
 * Read and ReadNeeds take plain copies from the game; LegalChains walks the copy depth first from
 * every selectable piece. Simulate then runs the shared kill rules on a second copy,
 * KillSimulation, which tallies the outcome in an Effect, and Value turns that Effect and the
 * needs into one number. ScoreAll and Best run this path over the chains found, up to a limit.
 */
#include "board/ChainSearch.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "board/KillRules.h"
#include "board/MapController.h"
#include "board/MonsterController.h"
#include "play/GameStat.h"

static_assert(KillReach::ROWS == ChainSearch::ROWS && KillReach::COLS == ChainSearch::COLS,
              "a kill reaches cells of this board");

namespace {
using Piece = ChainSearch::Piece;
using Cell = ChainSearch::Cell;
using Chain = ChainSearch::Chain;

constexpr int KIND_NONE = 0;

bool OnBoard(int r, int c) { return r >= 0 && r < ChainSearch::ROWS && c >= 0 && c < ChainSearch::COLS; }
// The 48 cells fit in one 64-bit word, so a set of cells is a single number whatever the drawing
// order. Row 2, column 3 is bit 2 * 6 + 3 = 15. The cell must be on the board, so callers check
// OnBoard first.
std::uint64_t Bit(Cell cell) { return std::uint64_t(1) << (cell.row * ChainSearch::COLS + cell.col); }
bool Falls(int kind) {
    return kind == MonsterController::KIND_MONSTER || kind == MonsterController::KIND_BOMB ||
           kind == MonsterController::KIND_H_BLITZ || kind == MonsterController::KIND_V_BLITZ ||
           kind == MonsterController::KIND_EGG;
}

// A copy of the board under the kill rules, counting what the kills do.
class KillSimulation {
public:
    // A piece's handle is a pointer to its slot in the array, which stays put during the kills.
    // Death just clears the kind, so a handle the rules still hold remains valid to compare.
    struct Sim {
        int kind;
        int colour;
        bool marked;
        int points;
    };
    using Piece = Sim*;

    explicit KillSimulation(const ChainSearch::Board& board) : blocked(board.blocked) {
        for (int r = 0; r < ChainSearch::ROWS; ++r)
            for (int c = 0; c < ChainSearch::COLS; ++c) {
                const ChainSearch::Piece& p = board.cells[std::size_t(r)][std::size_t(c)];
                cells[std::size_t(r)][std::size_t(c)] = {p.kind, p.colour, false, p.points};
            }
    }

    Sim& SimAt(int r, int c) { return cells[std::size_t(r)][std::size_t(c)]; }
    // An emptied slot gives null, which is how the rules notice that a piece has already died. The
    // row and column are not checked here.
    Piece At(int r, int c) {
        Sim& sim = SimAt(r, c);
        return sim.kind == KIND_NONE ? nullptr : &sim;
    }
    static int Kind(Piece piece) { return piece->kind; }
    static int Colour(Piece piece) { return piece->colour; }
    static int Points(Piece piece) { return piece->points; }
    static bool Marked(Piece piece) { return piece->marked; }
    static void SetColour(Piece piece, int colour) { piece->colour = colour; }
    static void SetPoints(Piece piece, int points) { piece->points = points; }
    static void Mark(Piece piece) { piece->marked = true; }
    void Fired(Piece, int, int) { ++effect.specialsFired; }
    void Chipped(Piece, int) { ++effect.iceHits; }
    static void ChipHeard() {}
    // By now the points include member bonuses and blast doubling. The kind is cleared last
    // because CollectedResource needs it; a negative result means the piece counts for no
    // resource.
    void Died(Piece victim, int, int) {
        effect.collected[GameStat::MonsterType::SCORE] += victim->points;
        const int resource = MonsterController::CollectedResource(victim->kind, victim->colour);
        if (resource >= 0) ++effect.collected[std::size_t(resource)];
        ++effect.killed;
        victim->kind = KIND_NONE;
    }

    // Falling pieces under each egg, counted before and after the kills. An egg with only eggs
    // under it, and no fixed piece below where it lands, reaches the bottom and is collected
    // (stacked eggs one after the other, as the fall repeats after each collection).
    void BringEggsDown(const ChainSearch::Board& before) {
        // Each column is read from the bottom row up, so the counts at an egg cover exactly what
        // lies under it. With three monsters under an egg and two of them killed, the counts are 3
        // and 1: two egg steps, but the survivor stops the egg. With all three killed it is three
        // steps and the egg is collected.
        for (int c = 0; c < ChainSearch::COLS; ++c) {
            int fallingBelowBefore = 0;
            int fallingBelowAfter = 0;
            bool stopped = false;  // a piece that is no egg stays under whatever comes down
            for (int r = ChainSearch::ROWS - 1; r >= 0; --r) {
                const int kindBefore = before.cells[std::size_t(r)][std::size_t(c)].kind;
                const int kindAfter = SimAt(r, c).kind;
                if (kindAfter == MonsterController::KIND_EGG) {
                    effect.eggSteps += std::max(0, fallingBelowBefore - fallingBelowAfter);
                    if (!stopped) {
                        ++effect.collected[GameStat::MonsterType::EGG];
                        effect.collected[GameStat::MonsterType::SCORE] += SimAt(r, c).points;
                    }
                } else if (kindAfter != KIND_NONE && (Falls(kindAfter) || !FreeCellBelow(r, c))) {
                    // A falling piece stops the eggs above it; a fixed one only when no free
                    // cell lies under it for them to fall past it into.
                    stopped = true;
                }
                // Counted after the egg test, so an egg does not count itself. An egg that
                // survives lower down adds to both counts and cancels out.
                if (Falls(kindBefore)) ++fallingBelowBefore;
                if (Falls(kindAfter)) ++fallingBelowAfter;
            }
        }
    }

    ChainSearch::Effect effect;

private:
    // Looks at the column as the kills left it. A blocked cell is empty too, but nothing can land
    // there, so it does not count as free.
    bool FreeCellBelow(int row, int col) {
        for (int r = row + 1; r < ChainSearch::ROWS; ++r)
            if (!blocked[std::size_t(r)][std::size_t(col)] && SimAt(r, col).kind == KIND_NONE) return true;
        return false;
    }

    std::array<std::array<Sim, ChainSearch::COLS>, ChainSearch::ROWS> cells{};
    std::array<std::array<bool, ChainSearch::COLS>, ChainSearch::ROWS> blocked;
};

// Depth-first walks over one colour from one start cell; every new set of three or more members
// is a chain.
class ChainWalk {
public:
    ChainWalk(const ChainSearch::Board& b, std::vector<Chain>& c, std::unordered_set<std::uint64_t>& s, int maxLen)
        : board(b), chains(c), seen(s), maxLength(maxLen) {}

    // Resets the colour, path and both budgets for a new start, while the seen sets carry over
    // from earlier starts. A chain already found from its other end therefore uses none of this
    // start's chain share.
    void From(Cell start, std::size_t chainShare, std::size_t stepShare) {
        const Piece& p = board.cells[std::size_t(start.row)][std::size_t(start.col)];
        colour = p.colour;
        newChains = 0;
        steps = 0;
        chainBudget = chainShare;
        stepBudget = stepShare;
        path.assign(1, start);
        Extend(Bit(start));
    }

private:
    // Tries the eight neighbours of the path's last cell. On return the path is as it was on
    // entry, since every push is matched by a pop, and `members` always holds the same cells as
    // the path.
    void Extend(std::uint64_t members) {
        const Cell end = path.back();
        for (int r = end.row - 1; r <= end.row + 1; ++r)
            for (int c = end.col - 1; c <= end.col + 1; ++c) {
                // Tested before each neighbour, so once a budget is spent the whole recursion
                // unwinds without trying more cells.
                if (newChains >= chainBudget || steps >= stepBudget) return;
                if (!OnBoard(r, c) || (members & Bit({r, c}))) continue;
                const Piece& p = board.cells[std::size_t(r)][std::size_t(c)];
                if (p.kind == KIND_NONE || !p.selectable || p.colour != colour) continue;
                // Steps count paths tried, not sets found. A big group can be drawn in a great
                // many orders that repeat known sets, and this is what ends such a walk.
                ++steps;
                path.push_back({r, c});
                const std::uint64_t grown = members | Bit({r, c});
                // The length test comes first, so pairs are not entered in the set. Drawing A-B-C
                // and then C-B-A gives the same bits, and the first order found is the one kept.
                if (path.size() >= 3 && seen.insert(grown).second) {
                    chains.push_back(path);
                    ++newChains;
                }
                // Goes on even when the set was already known: this order may end in another cell
                // and so reach neighbours the earlier one could not.
                if (int(path.size()) < maxLength) Extend(grown);
                path.pop_back();
            }
    }

    const ChainSearch::Board& board;
    std::vector<Chain>& chains;
    std::unordered_set<std::uint64_t>& seen;
    const int maxLength;
    int colour = 0;
    Chain path;
    std::size_t newChains = 0, chainBudget = 0, steps = 0, stepBudget = 0;
};
}

ChainSearch::Board ChainSearch::Read(const MapController& map) {
    Board board;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            board.blocked[std::size_t(r)][std::size_t(c)] = !map.CanPlaceObject(r, c);
            // An empty cell keeps the default Piece, whose kind 0 means no piece.
            if (const MonsterController* piece = map.MonsterArray[std::size_t(r)][std::size_t(c)])
                board.cells[std::size_t(r)][std::size_t(c)] = {piece->ObjectID(), piece->ObjectColor(), piece->IsSelectable(), piece->PointSeed};
        }
    return board;
}

ChainSearch::Needs ChainSearch::ReadNeeds(const GameStat& stat) {
    Needs needs{};
    // An objective of 20 with 5 collected leaves 15; one of 12 with 15 collected leaves 0, not -3.
    for (int id = 0; id < RESOURCES; ++id)
        needs[std::size_t(id)] = std::max(0, stat.GetObjectiveResource(id) - stat.GetResource(id));
    return needs;
}

// Diagonal neighbours touch; a cell does not touch itself.
bool ChainSearch::Touching(Cell a, Cell b) {
    return std::abs(a.row - b.row) <= 1 && std::abs(a.col - b.col) <= 1 && !(a == b);
}

bool ChainSearch::IsLegal(const Board& board, const Chain& chain) {
    if (chain.size() < 3) return false;
    std::uint64_t members = 0;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const Cell cell = chain[i];
        // The bounds come first because Bit and the array lookup below rely on them. The first
        // cell passes this test before any later one is compared with its colour.
        if (!OnBoard(cell.row, cell.col) || (members & Bit(cell))) return false;
        const Piece& p = board.cells[std::size_t(cell.row)][std::size_t(cell.col)];
        const Piece& first = board.cells[std::size_t(chain[0].row)][std::size_t(chain[0].col)];
        if (p.kind == KIND_NONE || !p.selectable || p.colour != first.colour) return false;
        if (i > 0 && !Touching(chain[i - 1], cell)) return false;
        members |= Bit(cell);
    }
    return true;
}

std::vector<ChainSearch::Chain> ChainSearch::LegalChains(const Board& board, std::size_t limit, int maxLength) {
    std::vector<Cell> starts;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            const Piece& p = board.cells[std::size_t(r)][std::size_t(c)];
            if (p.kind != KIND_NONE && p.selectable) starts.push_back({r, c});
        }
    std::vector<Chain> chains;
    // With no start cells the division below would be by zero.
    if (starts.empty() || limit == 0) return chains;
    std::unordered_set<std::uint64_t> seen;
    seen.reserve(limit * 2);
    // Each start cell gets its share, so one huge group cannot crowd out the others.
    const std::size_t share = std::max<std::size_t>(limit / starts.size(), 8);
    ChainWalk walk(board, chains, seen, std::max(maxLength, 3));
    for (Cell start : starts) {
        if (chains.size() >= limit) break;
        // The chain budget is cut to the room left, so the total cannot pass the limit.
        walk.From(start, std::min(share, limit - chains.size()), share * 16);
    }
    return chains;
}

// The chain's cells must lie on the board, as they index it unchecked. `after` must not point to
// `board` itself, because the egg count at the end still compares with the board before the kill.
ChainSearch::Effect ChainSearch::Simulate(const Board& board, const Chain& chain, Board* after) {
    KillSimulation sim(board);
    KillRules::ChainKill kill(sim, chain);
    while (kill.Next(sim)) {}
    // Taken before BringEggsDown, which adds the points of collected eggs to the same score entry.
    sim.effect.killPoints = sim.effect.collected[GameStat::MonsterType::SCORE];
    if (after) {
        *after = board;
        // The copy supplies the blocked cells and the selectable flags; the kill results are then
        // written over it. Emptied cells lose their colour and flag, so a later search does not
        // start from them.
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLS; ++c) {
                Piece& piece = after->cells[std::size_t(r)][std::size_t(c)];
                const KillSimulation::Sim& left = sim.SimAt(r, c);
                piece.kind = left.kind;
                piece.colour = left.kind == KIND_NONE ? 0 : left.colour;
                piece.points = left.points;
                piece.selectable = left.kind != KIND_NONE && piece.selectable;
            }
    }
    sim.BringEggsDown(board);
    return sim.effect;
}

// Suppose three more blue are needed and nothing else, and a chain kills four blue of 100 points.
// The fourth earns a bonus of 50, so the score is 450 and the value is 30 + 1.2 + 0.045 = 31.245.
double ChainSearch::Value(const Effect& effect, const Needs& needs) {
    // Capped at the need, so pieces beyond the objective add nothing here.
    auto useful = [&](int id) {
        return double(std::min(effect.collected[std::size_t(id)], needs[std::size_t(id)]));
    };
    double value = 0;
    // Relies on the ids from BLUE to YELLOW being consecutive colours.
    for (int colour = GameStat::MonsterType::BLUE; colour <= GameStat::MonsterType::YELLOW; ++colour)
        value += 10 * useful(colour);
    value += 30 * useful(GameStat::MonsterType::CRYSTAL);
    value += 30 * useful(GameStat::MonsterType::EGG);
    value += 12 * useful(GameStat::MonsterType::CANDY);
    // Progress that is not yet a collected piece: a hit on an ice block, a piece out from under an egg.
    if (needs[GameStat::MonsterType::CANDY] > 0) value += 3 * effect.iceHits;
    if (needs[GameStat::MonsterType::EGG] > 0) value += 4 * effect.eggSteps;
    // A hundred points towards a score objective weigh as much as a monster of a needed colour.
    value += useful(GameStat::MonsterType::SCORE) / 10;
    value += 2 * effect.specialsFired;
    // Then the bigger clear, which also stirs the board most.
    value += 0.3 * effect.killed + effect.collected[GameStat::MonsterType::SCORE] / 10000.0;
    return value;
}

ChainSearch::Scored ChainSearch::Score(const Board& board, const Needs& needs, Chain chain) {
    // The effect and value are worked out before the chain is moved into the result.
    Effect effect = Simulate(board, chain);
    const double value = Value(effect, needs);
    return {std::move(chain), effect, value};
}

std::vector<ChainSearch::Scored> ChainSearch::ScoreAll(const Board& board, const Needs& needs, std::size_t limit) {
    std::vector<Scored> scored;
    for (Chain& chain : LegalChains(board, limit)) scored.push_back(Score(board, needs, std::move(chain)));
    // A stable sort keeps equal chains in the order found, so the first entry is the one Best
    // picks for the same arguments.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.value > b.value; });
    return scored;
}

// Keeps one candidate at a time instead of sorting them all, and returns an empty optional when
// the board has no legal chain.
std::optional<ChainSearch::Scored> ChainSearch::Best(const Board& board, const Needs& needs, std::size_t limit) {
    // Among chains of equal worth, the first found.
    std::optional<Scored> best;
    for (Chain& chain : LegalChains(board, limit)) {
        Scored scored = Score(board, needs, std::move(chain));
        if (!best || scored.value > best->value) best = std::move(scored);
    }
    return best;
}
