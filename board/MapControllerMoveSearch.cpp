#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/GameSounds.h"
#include "board/MapController.h"
#include "board/MonsterController.h"
#include "board/MovingQueue.h"
#include "board/SpriteManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

bool MapController::HasAvailableMove() {
    for (int c = 0; c < MAP_WIDTH; ++c) {
        for (int r = 0; r < MAP_HEIGHT; ++r) {
            MonsterController* piece = MonsterArray[r][c];
            if (!piece || !piece->IsSelectable()) continue;
            theList.clear();
            theList.push_back(piece);
            CollectLinkedColor(r, c, piece->ObjectColor(), theList, -1);
            if (theList.size() > 2) return true;
        }
    }
    return false;
}

void MapController::CollectLinkedColor(int px, int py, int color, std::vector<Ref<MonsterController>>& list,
                                       int time) {
    if (time == 0) return;
    MonsterController* here = MonsterArray[px][py];
    if (!here || !here->IsSelectable()) return;
    for (int r = px - 1; r <= px + 1; ++r) {
        for (int c = py - 1; c <= py + 1; ++c) {
            if ((r == px && c == py) || !OnBoard(r, c)) continue;
            MonsterController* next = MonsterArray[r][c];
            if (!next || next->ObjectColor() != color || !next->IsSelectable()) continue;
            if (std::find(list.begin(), list.end(), next) != list.end()) continue;
            list.push_back(next);
            CollectLinkedColor(r, c, color, list, time - 1);
        }
    }
}

bool MapController::IsRerollable(const MonsterController* piece) {
    return piece && piece->IsSelectable() && piece->ObjectID() >= MonsterController::KIND_MONSTER &&
           piece->ObjectID() <= MonsterController::KIND_V_BLITZ;
}

// Looks for three touching selectable pieces that one colour could join: the pieces that never
// move (minerals, shovels) fix it, the rest may take it. With apply, recolours them.
bool MapController::FindMoveByRecolouring(bool apply) {
    auto selectable = [&](int r, int c) {
        return OnBoard(r, c) && MonsterArray[r][c] && MonsterArray[r][c]->IsSelectable();
    };
    auto touching = [](int r1, int c1, int r2, int c2) {
        return std::abs(r1 - r2) <= 1 && std::abs(c1 - c2) <= 1 && (r1 != r2 || c1 != c2);
    };
    for (int c = 0; c < MAP_WIDTH; ++c) {
        for (int r = 0; r < MAP_HEIGHT; ++r) {
            if (!selectable(r, c)) continue;
            for (int r2 = r - 1; r2 <= r + 1; ++r2) {
                for (int c2 = c - 1; c2 <= c + 1; ++c2) {
                    if (!touching(r, c, r2, c2) || !selectable(r2, c2)) continue;
                    // The third piece touches either of the first two.
                    for (int r3 = std::min(r, r2) - 1; r3 <= std::max(r, r2) + 1; ++r3) {
                        for (int c3 = std::min(c, c2) - 1; c3 <= std::max(c, c2) + 1; ++c3) {
                            if ((r3 == r && c3 == c) || (r3 == r2 && c3 == c2) || !selectable(r3, c3)) continue;
                            if (!touching(r, c, r3, c3) && !touching(r2, c2, r3, c3)) continue;
                            MonsterController* group[3] = {MonsterArray[r][c], MonsterArray[r2][c2],
                                                           MonsterArray[r3][c3]};
                            int colour = -1;
                            bool fits = true;
                            for (MonsterController* piece : group) {
                                if (IsRerollable(piece)) continue;
                                if (colour != -1 && piece->ObjectColor() != colour) fits = false;
                                colour = piece->ObjectColor();
                            }
                            if (!fits) continue;
                            if (!apply) return true;
                            if (colour == -1) colour = group[0]->ObjectColor();
                            for (MonsterController* piece : group) {
                                if (!IsRerollable(piece) || piece->ObjectColor() == colour) continue;
                                piece->SetObjectColor(colour);
                                if (piece->mainSprite)
                                    piece->mainSprite->SetSprite(
                                        SpriteManager::GetSprite(piece->ObjectID(), colour, false));
                            }
                            return true;
                        }
                    }
                }
            }
        }
    }
    return false;
}

void MapController::RerollMap() {
    std::vector<MonsterController*> pieces;
    for (int c = 0; c < MAP_WIDTH; ++c)
        for (int r = 0; r < MAP_HEIGHT; ++r)
            if (IsRerollable(MonsterArray[r][c])) pieces.push_back(MonsterArray[r][c]);

    // Swaps keep the set of cells the movable pieces stand on, so without three touching cells
    // that one colour could fill no shuffle and no recolouring can make a move.
    if (!FindMoveByRecolouring(false)) {
        Log::Warning("No move can be made on this board; it is left as it is");
        return;
    }

    const int n = static_cast<int>(pieces.size());
    int rounds = 0;
    do {
        if (rounds == REROLL_MAX_ROUNDS) {
            Log::Info("The reroll found no move in " + std::to_string(REROLL_MAX_ROUNDS) +
                      " rounds; pieces are recoloured to make one");
            FindMoveByRecolouring(true);
            break;
        }
        ++rounds;
        for (int i = 0; i < 10 && n > 0; ++i) {
            MonsterController* a = pieces[Random::Range(0, n)];
            MonsterController* b = pieces[Random::Range(0, n)];
            std::swap(MonsterArray[a->_positionX][a->_positionY], MonsterArray[b->_positionX][b->_positionY]);
            std::swap(a->_positionX, b->_positionX);
            std::swap(a->_positionY, b->_positionY);
        }
    } while (!HasAvailableMove());

    GameSounds::Play("sfxNoMoreMove");
    for (int c = 0; c < MAP_WIDTH; ++c) {
        for (int r = 0; r < MAP_HEIGHT; ++r) {
            MonsterController* piece = MonsterArray[r][c];
            if (!piece || !piece->_movingQueue) continue;
            piece->_movingQueue->moveToLocal(CellCentre(r, c), DROP_SPEED * 4, Vector3::zero(),
                                             piece->OnFinishMoving());
        }
    }
}
