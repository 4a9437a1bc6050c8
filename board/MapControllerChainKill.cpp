#include <algorithm>
#include <string>
#include <vector>

#include "audio/GameSounds.h"
#include "board/KillReach.h"
#include "board/MapController.h"
#include "board/MonsterController.h"
#include "board/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"
#include "play/GameStat.h"
#include "play/HUDController.h"

static_assert(KillReach::ROWS == MapController::MAP_HEIGHT && KillReach::COLS == MapController::MAP_WIDTH,
              "a kill reaches cells of this board");

namespace {

// A one-shot effect at a world position; the holder puts itself back when its animation ends.
void PlayEffect(Vector3 worldPosition, const std::string& state) {
    if (!ObjectPool::Instance) return;
    GameObject* holder = ObjectPool::Instance->GetEffectHolder();
    if (!holder) return;
    holder->transform().SetPosition(worldPosition);
    holder->SetActive(true);
    if (auto* animator = holder->GetComponent<Animator>()) animator->Play(state);
}

}  // namespace

void MapController::KillMonsterAt(int row, int col, int forcePointSeed) {
    MonsterController* victim = MonsterArray[row][col];
    if (!victim) return;
    if (forcePointSeed != -1) victim->PointSeed = forcePointSeed;
    // A piece being killed is condemned: a blitz's own row or column never takes it in again.
    victim->MarkedToKill = true;

    std::vector<MonsterController*> killList;
    auto inList = [&](MonsterController* piece) {
        return std::find(killList.begin(), killList.end(), piece) != killList.end();
    };
    // A blast takes every piece it reaches, at twice the points of the piece that fired.
    auto blast = [&](int r, int c) {
        MonsterController* hit = MonsterArray[r][c];
        if (!hit || hit->MarkedToKill || inList(hit)) return;
        hit->PointSeed = victim->PointSeed * 2;
        killList.push_back(hit);
    };
    // Any other death chips the ice blocks beside it.
    auto chip = [&](int r, int c) {
        MonsterController* hit = MonsterArray[r][c];
        if (!hit || hit->ObjectID() != MonsterController::KIND_ICE || hit->MarkedToKill || inList(hit)) return;
        killList.push_back(hit);
    };

    // What the piece reaches as it dies, it blasts or chips.
    const KillReach reach = KillReach::Of(victim->ObjectID(), row, col);
    for (KillReach::Cell cell : reach) {
        if (reach.Blasts()) blast(cell.row, cell.col);
        else chip(cell.row, cell.col);
    }

    // A bomb or a blitz is seen and heard as it fires.
    const Vector3 worldPosition = victim->transform().position();
    switch (victim->ObjectID()) {
    case MonsterController::KIND_BOMB:
        PlayEffect(worldPosition, "BombBlast");
        GameSounds::Play("sfxBomb");
        break;
    case MonsterController::KIND_H_BLITZ:
        PlayEffect({0, worldPosition.y, 0}, "BlitzHExecute");
        GameSounds::Play("sfxBlitz");
        break;
    case MonsterController::KIND_V_BLITZ:
        PlayEffect({worldPosition.x, 0, 0}, "BlitzVExecute");
        GameSounds::Play("sfxBlitz");
        break;
    default: break;
    }

    // Depth first: a special in the list fires completely before the next piece is handled.
    for (MonsterController* hit : killList) {
        const int hitRow = hit->_positionX;
        const int hitCol = hit->_positionY;
        switch (hit->ObjectID()) {
        case MonsterController::KIND_MONSTER:
        case MonsterController::KIND_BOMB:
        case MonsterController::KIND_H_BLITZ:
        case MonsterController::KIND_V_BLITZ:
            hit->MarkedToKill = true;
            KillMonsterAt(hitRow, hitCol, -1);
            break;
        case MonsterController::KIND_ICE: {
            // An ice block that an earlier blast of this reaction already hit, or broke, is
            // not hit again: one hit per block per chain.
            if (hit->MarkedToKill || MonsterArray[hitRow][hitCol] != hit) break;
            const int hitsLeft = hit->ObjectColor() - 1;
            hit->SetObjectColor(hitsLeft);
            if (hitsLeft >= 0) hit->InitObject(MonsterController::KEEP, MonsterController::KEEP);
            hit->MarkedToKill = true;
            if (hitsLeft < 1) KillMonsterAt(hitRow, hitCol, -1);
            GameSounds::Play("sfxIce");
            break;
        }
        default:
            // Minerals, shovels and eggs withstand a blast.
            break;
        }
    }

    if (GameStat::Instance) GameStat::Instance->AddResource(GameStat::MonsterType::SCORE, victim->PointSeed);
    if (HUDController::Instance) HUDController::Instance->RefreshObjective();

    const int objective = MonsterController::CollectedResource(victim->ObjectID(), victim->ObjectColor());
    const bool collected = objective >= 0 && GameStat::Instance && GameStat::Instance->DoNeedResource(objective);
    if (MonsterController* still = MonsterArray[row][col]) {
        Vector3 collectPos = HUDController::DEFAULT_COLLECT_POSITION;
        if (collected && hudController) collectPos = hudController->GetObjectiveCollectPos(objective);
        still->OnKilled(collected, collectPos);
        MonsterArray[row][col] = nullptr;
    }
}
