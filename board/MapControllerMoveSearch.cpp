#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "audio/GameSounds.h"
#include "board/ChainSearch.h"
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

namespace {
using Trio = std::array<MonsterController*, 3>;

bool Touching(int r1, int c1, int r2, int c2) { return ChainSearch::Touching({r1, c1}, {r2, c2}); }

MonsterController* SelectableAt(const MapController& map, int r, int c) {
    MonsterController* piece = map.GetMonsterAtPosition(r, c);
    return piece && piece->IsSelectable() ? piece : nullptr;
}

// The colour three pieces could all take: the pieces that never move (minerals, shovels) keep
// theirs, so they must agree; with none of them, the first piece's colour.
std::optional<int> SharedColour(const Trio& trio) {
    int colour = -1;
    for (MonsterController* piece : trio) {
        if (MapController::IsRerollable(piece)) continue;
        if (colour != -1 && piece->ObjectColor() != colour) return std::nullopt;
        colour = piece->ObjectColor();
    }
    return colour == -1 ? trio[0]->ObjectColor() : colour;
}

// A third selectable piece touching a (r1, c1) or b (r2, c2), looked for in reading order around
// them, that completes a trio one colour could join.
bool CompleteTrio(const MapController& map, int r1, int c1, int r2, int c2, Trio& trio) {
    for (int r = std::min(r1, r2) - 1; r <= std::max(r1, r2) + 1; ++r)
        for (int c = std::min(c1, c2) - 1; c <= std::max(c1, c2) + 1; ++c) {
            if ((r == r1 && c == c1) || (r == r2 && c == c2)) continue;
            if (!Touching(r1, c1, r, c) && !Touching(r2, c2, r, c)) continue;
            MonsterController* third = SelectableAt(map, r, c);
            if (!third) continue;
            trio[2] = third;
            if (SharedColour(trio)) return true;
        }
    return false;
}

// A trio that starts with the piece at (row, col) and goes on with a neighbour of it.
bool TrioFrom(const MapController& map, int row, int col, Trio& trio) {
    trio[0] = SelectableAt(map, row, col);
    if (!trio[0]) return false;
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c) {
            if (!Touching(row, col, r, c) || !(trio[1] = SelectableAt(map, r, c))) continue;
            if (CompleteTrio(map, row, col, r, c, trio)) return true;
        }
    return false;
}

void Recolour(const Trio& trio, int colour) {
    for (MonsterController* piece : trio) {
        if (!MapController::IsRerollable(piece) || piece->ObjectColor() == colour) continue;
        piece->SetObjectColor(colour);
        if (piece->mainSprite) piece->mainSprite->SetSprite(SpriteManager::GetSprite(piece->ObjectID(), colour, false));
    }
}
}

// Looks for three touching selectable pieces that one colour could join, the first found column
// by column; with apply, recolours them.
bool MapController::FindMoveByRecolouring(bool apply) {
    Trio trio{};
    for (int c = 0; c < MAP_WIDTH; ++c)
        for (int r = 0; r < MAP_HEIGHT; ++r) {
            if (!TrioFrom(*this, r, c, trio)) continue;
            if (apply) Recolour(trio, *SharedColour(trio));
            return true;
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
