#include "board/KillReach.h"

#include "board/MonsterController.h"

KillReach KillReach::Of(int kind, int row, int col) {
    KillReach reach;
    switch (kind) {
    // A bomb blasts the eight cells around it.
    case MonsterController::KIND_BOMB:
        reach.blasts = true;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if (dr != 0 || dc != 0) reach.Add(row + dr, col + dc);
        break;
    // A blitz blasts its whole row or column, its own cell among them.
    case MonsterController::KIND_H_BLITZ:
        reach.blasts = true;
        for (int c = 0; c < COLS; ++c) reach.Add(row, c);
        break;
    case MonsterController::KIND_V_BLITZ:
        reach.blasts = true;
        for (int r = 0; r < ROWS; ++r) reach.Add(r, col);
        break;
    // An ice block that breaks chips nothing.
    case MonsterController::KIND_ICE: break;
    // Any other death chips the four cells beside it.
    default:
        reach.Add(row - 1, col);
        reach.Add(row, col - 1);
        reach.Add(row, col + 1);
        reach.Add(row + 1, col);
        break;
    }
    return reach;
}

void KillReach::Add(int row, int col) {
    if (row < 0 || row >= ROWS || col < 0 || col >= COLS) return;
    cells[count++] = {row, col};
}
