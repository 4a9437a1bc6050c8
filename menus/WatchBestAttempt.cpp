/*
 * Looks up the queued level's best replay whenever the component is enabled, keeps it in best only
 * if it can be played, shows the button to match, and leaves it there for Watch to queue before
 * the game scene loads.
 */
#include "menus/WatchBestAttempt.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "menus/FakeLoadingController.h"
#include "menus/LevelSelectScene.h"
#include "play/GlobalData.h"
#include "play/ReplayPlayer.h"
#include "progress/ReplayStore.h"

void WatchBestAttempt::OnEnable() {
    best.reset();
    const int level = LevelSelectScene::QueuedLevel;
    std::string error;
    if (level > 0) best = ReplayStore::LoadBest(level, error);
    // A best attempt recorded on other level data, or by another version, is not offered.
    if (best && !ReplayPlayer::Fits(*best, error)) {
        Log::Warning("Replays: the best attempt of level " + std::to_string(level) + " is not offered: " + error);
        best.reset();
    }
    if (watchButton) watchButton->SetActive(best.has_value());
}

void WatchBestAttempt::Watch() {
    std::string error;
    // If Queue refuses the replay, the current level and the scene stay as they are.
    if (!best || !ReplayPlayer::Queue(*best, error)) return;
    GlobalData::SetCurrentLevel(best->level);
    FakeLoadingController::AsyncLoadScene("GameScene");
}
