#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/KillReach.h"

class GameStat;
class MapController;

// Every chain the player could draw on a board, and what each one would do for the level's
// objectives. It works on a copy of the board's cells and changes nothing, so the bot, the hint
// and the tests share it.
class ChainSearch {
public:
    static constexpr int ROWS = 8;
    static constexpr int COLS = 6;
    static constexpr int RESOURCES = 9;  // GameStat::MonsterType ids
    // Enough distinct chains to hold every group's long chains; a huge group stops there.
    static constexpr std::size_t DEFAULT_LIMIT = 1500;

    struct Piece {
        int kind = 0;  // MonsterController kinds; 0 for no piece
        int colour = 0;
        bool selectable = false;
        int points = 100;  // what it scores when it dies; a blast it withstood doubled them
    };
    struct Board {
        std::array<std::array<Piece, COLS>, ROWS> cells{};
        std::array<std::array<bool, COLS>, ROWS> blocked{};  // cells that never hold a piece
    };
    using Cell = KillReach::Cell;
    using Chain = std::vector<Cell>;  // in the order the finger draws it

    // What a released chain does before the board falls, and the eggs the fall then brings down.
    struct Effect {
        std::array<int, RESOURCES> collected{};  // per resource id; SCORE holds the points
        int killed = 0;
        int iceHits = 0;
        int specialsFired = 0;
        int eggSteps = 0;  // pieces taken from under eggs
        int killPoints = 0;  // the points of the kill itself, before any egg comes down
    };
    // What the level still asks for, per resource id (never below 0).
    using Needs = std::array<int, RESOURCES>;

    struct Scored {
        Chain chain;
        Effect effect;
        double value = 0;
    };

    static Board Read(const MapController& map);
    static Needs ReadNeeds(const GameStat& stat);

    // Every legal chain of at least three pieces, one per distinct set of members (a chain is
    // judged by what it kills), at most `limit`, each at most `maxLength` long.
    static std::vector<Chain> LegalChains(const Board& board, std::size_t limit = DEFAULT_LIMIT, int maxLength = ROWS * COLS);
    // Kills the chain on a copy of the board by the game's own kill rules; `after`, when given,
    // gets the board as the kill leaves it, before anything falls.
    static Effect Simulate(const Board& board, const Chain& chain, Board* after = nullptr);
    // How much a chain's effect is worth to a level with these needs: objectives first, then
    // points and length.
    static double Value(const Effect& effect, const Needs& needs);
    // Every legal chain with its effect and value, best first.
    static std::vector<Scored> ScoreAll(const Board& board, const Needs& needs, std::size_t limit = DEFAULT_LIMIT);
    static std::optional<Scored> Best(const Board& board, const Needs& needs, std::size_t limit = DEFAULT_LIMIT);

    // One chain with its effect and value.
    static Scored Score(const Board& board, const Needs& needs, Chain chain);

    static bool Touching(Cell a, Cell b);
    // Whether the finger can draw the cells in this order as one chain on this board.
    static bool IsLegal(const Board& board, const Chain& chain);
};
