#pragma once

#include <array>
#include <cstddef>

// The cells a dying piece reaches on the 8 × 6 board, in the order it reaches them, and whether
// it blasts them or only chips the ice among them. Both the real kill and the chain search take
// it from here, so they cannot disagree on a blast.
class KillReach {
public:
    static constexpr int ROWS = 8;
    static constexpr int COLS = 6;

    struct Cell {
        int row = 0;
        int col = 0;
        bool operator==(const Cell&) const = default;
    };

    static KillReach Of(int kind, int row, int col);

    bool Blasts() const { return blasts; }
    const Cell* begin() const { return cells.data(); }
    const Cell* end() const { return cells.data() + count; }

private:
    void Add(int row, int col);

    bool blasts = false;
    std::array<Cell, 8> cells{};  // a bomb's ring or a column, the longest reaches
    std::size_t count = 0;
};
