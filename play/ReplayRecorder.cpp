#include "play/ReplayRecorder.h"

#include "ads/BuildSettings.h"
#include "board/MapController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "play/GameSceneController.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "play/GlobalData.h"
#include "play/ReplayHashes.h"
#include "play/ReplayPlayer.h"
#include "progress/ReplayFile.h"
#include "progress/ReplayStore.h"

namespace {
char PhaseLetter(TouchPhase phase) { return phase == TouchPhase::Began ? 'b' : phase == TouchPhase::Moved ? 'm' : 'e'; }

bool Showing(const GameObject* popup) { return popup && popup->activeSelf(); }
}

void ReplayRecorder::Awake() {
    gameplay = GetComponent<GameplayController>();
    scene = GetComponent<GameSceneController>();
    map = GetComponent<MapController>();
    if (!gameplay || !scene || !map || ReplayPlayer::IsWatching()) return;
    const int level = GlobalData::GetCurrentLevel();
    auto levelHash = ReplayHashes::LevelData(level);
    if (!levelHash) return;

    recorded.gameVersion = BuildSettings::GAME_VERSION;
    recorded.level = level;
    // Taken before the board is set up, which is the first draw of the level.
    Random::Position at = Random::position();
    recorded.seed = at.seed;
    recorded.draws = at.draws;
    recorded.levelHash = *levelHash;
    recorded.settings = ReplayPlayer::PlaySettings();
    isRecording = true;
    gameplay->touchListener = [this](TouchPhase phase, Vector3 touch) {
        if (isRecording) recorded.touches.push_back({gameplay->playFrames, PhaseLetter(phase), touch.x, touch.y});
    };
}

void ReplayRecorder::Update() {
    if (!isRecording) return;
    // Kept up to date here: when the scene is left, the other components may already be gone.
    recorded.endFrame = gameplay->playFrames;
    if (recorded.endFrame > ReplayFile::MAX_FRAME) {
        // A replay plays every frame of its attempt; one this long is not kept.
        isRecording = false;
        Log::Warning("Replays: the attempt at level " + std::to_string(recorded.level) + " ran past " +
                     std::to_string(ReplayFile::MAX_FRAME) + " frames of play; it is not recorded");
        return;
    }
    if (GameStat::Instance) recorded.score = GameStat::Instance->GetResource(GameStat::MonsterType::SCORE);
    if (Showing(scene->WinPopup))
        Finish("won");
    else if (Showing(scene->LosePopup))
        Finish("failed");
}

void ReplayRecorder::OnDestroy() {
    if (isRecording && !recorded.touches.empty()) Finish("left");
}

void ReplayRecorder::Finish(const char* outcome) {
    isRecording = false;
    recorded.outcome = outcome;
    // The board of a left attempt may be falling, and its pieces are going away with the scene.
    recorded.boardHash = recorded.outcome == "left" ? "-" : ReplayHashes::Board(*map);
    ReplayStore::Save(recorded);
}
