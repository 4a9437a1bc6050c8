/*
 * Shows the level number, remaining limit and earned stars in the game scene's widgets. It does
 * not poll: each refresh call reads the current values from GameStat. InitLimit caches the limit
 * type that RefreshHUD uses to pick a format, so it must run first and again if the type changes.
 */
#include "play/HUDController.h"

#include <cstdio>

#include "board/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/GameStat.h"
#include "play/GlobalData.h"

Ref<HUDController> HUDController::Instance;

void HUDController::OnEnable() { Instance = this; }

void HUDController::InitStatus() {
    if (LevelDisplay) LevelDisplay->SetText(std::to_string(GlobalData::GetCurrentLevel()));
}

void HUDController::InitLimit() {
    if (GameStat::Instance) limitType = GameStat::Instance->GetLimitType();
    // The sprite list may be shorter than the range of types; a type without a sprite leaves the
    // label as it is.
    if (LimitLabel && limitType >= 0 && limitType < int(LimitLabelSprites.size()))
        LimitLabel->SetSprite(LimitLabelSprites[std::size_t(limitType)]);
    RefreshHUD();
}

void HUDController::InitObjectives() {
    if (!objectiveController) return;
    objectiveController->InitObjectives();
    objectiveController->RefreshObjective(true);
}

void HUDController::RefreshHUD() {
    GameStat* stat = GameStat::Instance;
    if (!stat || !LimitCounter) return;
    // A level without a limit keeps whatever the counter shows.
    if (limitType == GameStat::LIMIT_SECONDS)
        LimitCounter->SetText(ConvertCountToTime(stat->GetLimitCount()));
    else if (limitType == GameStat::LIMIT_MOVES)
        LimitCounter->SetText(std::to_string(stat->GetLimitCount()));
}

void HUDController::RefreshObjective() {
    if (objectiveController) objectiveController->RefreshObjective(true);
    UpdateStarDisplay();
}

void HUDController::UpdateStarDisplay() {
    GameStat* stat = GameStat::Instance;
    if (!stat) return;
    const int score = stat->GetResource(GameStat::MonsterType::SCORE);
    int rank = 0;
    // Tested from the top so the highest star reached wins: with requirements 100, 200 and 300, a
    // score of 250 fails at 3 and stops at rank 2.
    for (int r = 3; r >= 1; --r)
        if (score >= stat->GetStarReq(r)) {
            rank = r;
            break;
        }
    // Stars are only ever added here, so each plays its effect once. A score that jumps from rank
    // 0 to 2 lights both in one call.
    while (currentStarCount < rank && currentStarCount < int(Stars.size())) {
        GameObject* star = Stars[std::size_t(currentStarCount)];
        if (ObjectPool* pool = ObjectPool::Instance; pool && star) {
            if (GameObject* effect = pool->GetEffectHolder()) {
                effect->transform().SetPosition(star->transform().position() + Vector3(0, 0, -0.1f));
                if (auto* animator = effect->GetComponent<Animator>()) animator->Play("GetStar");
            }
        }
        // Outside the pool check, so the star appears even when no effect can be played. The count
        // also advances past a null entry, which keeps the loop from sticking.
        if (star) star->SetActive(true);
        ++currentStarCount;
    }
}

Vector3 HUDController::GetObjectiveCollectPos(int id) const {
    return objectiveController ? objectiveController->GetObjectiveCollectPos(id) : DEFAULT_COLLECT_POSITION;
}

std::string HUDController::ConvertCountToTime(int count) {
    // Minutes are not carried into hours: 3725 gives 62 and 5, shown as "62:05".
    const int minutes = count / 60;
    const int seconds = count - 60 * minutes;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}
