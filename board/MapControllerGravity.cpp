/*
 * Settles the board after kills: pieces fall, gaps are refilled, a board without a move is
 * rerolled, and eggs that reached the bottom are collected. DropObjectsToBottom starts
 * FillObjects, which starts the drop again if an egg was taken and otherwise calls
 * FinishProcessing. MonsterArray is changed at once while the pieces glide after it, so the waits
 * exist to let the motion catch up. SpawnFinishStar stands outside this loop and blasts a square
 * without starting a drop.
 */
#include <string>

#include "audio/GameSounds.h"
#include "board/MapController.h"
#include "board/MonsterController.h"
#include "board/MovingQueue.h"
#include "board/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/render/TextMesh.h"
#include "engine/routines/Waits.h"
#include "play/GameplayController.h"

namespace {

// These kinds keep their cell for as long as they live; DropObjectsToBottom skips them.
bool IsFixed(const MonsterController& piece) {
    const int kind = piece.ObjectID();
    return kind == MonsterController::KIND_MINERAL || kind == MonsterController::KIND_SHOVEL ||
           kind == MonsterController::KIND_ICE;
}

void Label(MonsterController& piece, int row, int col) {
    if (piece.DebugText) piece.DebugText->SetText(MapController::CellLabel(row, col));
}

}  // namespace

Routine MapController::DropObjectsToBottom() {
    for (int c = 0; c < MAP_WIDTH; ++c) {
        // Going upwards keeps the order within a column: with a gap at row 7 under pieces at 6 and
        // 5, the piece at 6 moves to 7 and then 5 to 6. Going downwards, the piece at 5 would jump
        // over 6 into 7.
        for (int r = MAP_HEIGHT - 1; r >= 0; --r) {
            MonsterController* piece = MonsterArray[r][c];
            if (!piece || IsFixed(*piece)) continue;
            // Fixed pieces and cells that hold nothing are fallen past, not landed on.
            int target = -1;
            // The loop runs on to the lowest free cell: a piece at row 3 with gaps at 4 and 6 and
            // a mineral at 5 goes to 6. Both tests are needed, as blocked and water cells are null
            // in MonsterArray too.
            for (int below = r + 1; below < MAP_HEIGHT; ++below)
                if (!MonsterArray[below][c] && CanPlaceObject(below, c)) target = below;
            if (target < 0) continue;
            // Time grows with the distance, so a fall of 3 rows takes 0.3 seconds. The grid
            // changes below happen even without a queue.
            if (piece->_movingQueue)
                piece->_movingQueue->moveToLocal(CellCentre(target, c), DROP_SPEED * (target - r), Vector3::zero(),
                                                 piece->OnFinishMoving());
            Label(*piece, target, c);
            MonsterArray[r][c] = nullptr;
            MonsterArray[target][c] = piece;
            piece->_positionX = target;
            piece->_positionY = c;
        }
    }
    // Started only once every column has settled, since the refill puts a piece in each gap it
    // finds. This routine does not wait for it.
    StartCoroutine(FillObjects());
    co_await WaitForNextFrame{};
}

// The three draws are independent and a later hit replaces an earlier one, so if bomb and vertical
// blitz both come up, the blitz wins.
void MapController::ChooseNewPiece(MonsterController& piece) {
    int kind = MonsterController::KIND_MONSTER;
    if (Random::Range(0, BOMB_RATE) == 0) kind = MonsterController::KIND_BOMB;
    if (Random::Range(0, H_BLITZ_RATE) == 0) kind = MonsterController::KIND_H_BLITZ;
    if (Random::Range(0, V_BLITZ_RATE) == 0) kind = MonsterController::KIND_V_BLITZ;
    // At most four eggs stand on the board at a time.
    if (currentEggCount <= 3 && eggPool > 0 && Random::Range(0, 10) == 0) {
        --eggPool;
        ++currentEggCount;
        // An egg overrides any special kind drawn above. It keeps the object's old colour, which
        // CollectedResource ignores for eggs, and is not selectable, so no chain can include it.
        piece.InitObject(MonsterController::KIND_EGG, MonsterController::KEEP);
        piece.SetIsSelectable(false);
        return;
    }
    piece.InitObject(kind, Random::Range(0, ColorNumber));
    piece.SetIsSelectable(true);
}

Routine MapController::FillObjects() {
    if (!objectPool) {
        Log::Error("The board has no object pool to refill from");
        co_return;
    }
    for (int c = 0; c < MAP_WIDTH; ++c) {
        for (int r = 0; r < MAP_HEIGHT; ++r) {
            if (!CanPlaceObject(r, c)) continue;
            if (MonsterController* piece = MonsterArray[r][c]) {
                // Survivors lose their mark here, so the next kill starts with none left over.
                piece->MarkedToKill = false;
                continue;
            }
            GameObject* object = objectPool->GetMonster();
            auto* piece = object ? object->GetComponent<MonsterController>() : nullptr;
            if (!piece) continue;
            object->transform().SetParent(BoardRoot, false);
            // Every new piece starts exactly eight rows above its cell.
            object->transform().SetLocalPosition(CellCentre(r - 8, c));
            piece->_positionX = r;
            piece->_positionY = c;
            Label(*piece, r, c);
            ChooseNewPiece(*piece);
            MonsterArray[r][c] = piece;
            // All new pieces cover the same distance in the same 0.6 seconds, so they come down
            // together.
            if (piece->_movingQueue)
                piece->_movingQueue->moveToLocal(CellCentre(r, c), DROP_SPEED * 6, Vector3::zero(),
                                                 piece->OnFinishMoving());
        }
    }
    // Asked on the board data while the pieces are still dropping in.
    const bool hasMove = HasAvailableMove();
    // Outlasts the 0.6 second refill and the longest fall, 7 rows in 0.7 seconds, so a reroll or
    // egg check starts with the pieces at rest.
    co_await WaitForSeconds(1);

    if (!hasMove) {
        RerollMap();
        co_await WaitForSeconds(1);
    }

    if (KillEggInBottom())
        StartCoroutine(DropObjectsToBottom());
    else if (gameplayController)
        gameplayController->FinishProcessing();
}

// In each column looks at the lowest piece only, passing over obstacles and gaps: with row 7
// blocked, an egg at row 6 counts as having arrived. An egg resting above a mineral does not. A
// second egg higher up waits for the next round.
bool MapController::KillEggInBottom() {
    if (!NeedCheckEgg) return false;
    bool collected = false;
    for (int c = 0; c < MAP_WIDTH; ++c) {
        for (int r = MAP_HEIGHT - 1; r >= 0; --r) {
            MonsterController* piece = MonsterArray[r][c];
            if (!CanPlaceObject(r, c) || !piece) continue;
            if (piece->ObjectID() == MonsterController::KIND_EGG) {
                KillMonsterAt(r, c, -1);
                // Frees one of the four places for eggs; eggPool is not topped up.
                --currentEggCount;
                collected = true;
            }
            break;
        }
    }
    return collected;
}

Routine MapController::SpawnFinishStar() {
    // The star's own animation removes it after the blast.
    Ref<GameObject> star = Instantiate(FinishStarPrefab);
    if (!star) co_return;
    star->transform().SetParent(StarRoot, false);
    star->transform().SetLocalPosition(Vector3::zero());
    // The whole 3 × 3 square stays on the board.
    const int row = Random::Range(2, MAP_HEIGHT - 2);
    // The upper bound is excluded, so the centre lies in rows 2 to 5 and columns 2 to 3, and the
    // blast covers rows 1 to 6 and columns 1 to 4. KillMonsterAt has no range check, so these
    // limits matter.
    const int col = Random::Range(2, MAP_WIDTH - 2);
    if (auto* motion = star->GetComponent<MovingQueue>())
        motion->moveToLocal(CellCentre(row, col), FINISH_STAR_SPEED * FlightScale, Vector3::zero(), Routine());
    co_await WaitForSeconds(FINISH_STAR_SPEED * FlightScale);

    // The star may have gone during the wait, hence the new test; the kills below happen either
    // way.
    if (auto* animator = star ? star->GetComponent<Animator>() : nullptr) animator->Play("FinishStarBlast");
    GameSounds::Play("sfxBomb");
    // Cells already emptied by an earlier kill in this loop are passed over by KillMonsterAt.
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) KillMonsterAt(row + dr, col + dc, 300);
    co_await WaitForNextFrame{};
}
