#include "play/ReplayPlayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ads/BuildSettings.h"
#include "board/MapController.h"
#include "engine/app/Application.h"
#include "engine/automation/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "menus/GameSettings.h"
#include "play/GameSceneController.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "play/GlobalData.h"
#include "play/ReplayHashes.h"

std::optional<Replay> ReplayPlayer::queued;
bool ReplayPlayer::watching = false;
Replay::Settings ReplayPlayer::watchedSettings;
bool ReplayPlayer::reportAndQuit = false;
bool ReplayPlayer::playedAsRecorded = false;

namespace {
bool Showing(const GameObject* popup) { return popup && popup->activeSelf(); }

// A won or failed moves level ends on the frame after its last chain; this leaves room for more.
constexpr int END_MARGIN = 60 * 10;
// The clock can run over by the frame it is read in.
constexpr int CLOCK_MARGIN = 60;

bool IsTimeLevel(int level) {
    const std::vector<int>* row = GlobalData::GetLimitRow(level);
    return row && !row->empty() && (*row)[0] == GameStat::LIMIT_SECONDS;
}

// Why the replay's frames cannot be an attempt at the level, or nothing: a time level ends when its
// clock does, and a moves level that was won or lost ends with its last chain.
std::string OutOfTheLevel(const Replay& replay) {
    const std::vector<int>* row = GlobalData::GetLimitRow(replay.level);
    if (!row || row->size() < 2) return "";
    const int lastTouch = replay.touches.empty() ? 0 : replay.touches.back().frame;
    if ((*row)[0] == GameStat::LIMIT_SECONDS) {
        long long seconds = static_cast<long long>((*row)[1]) + GameStat::SECONDS_BONUS;
        if (replay.settings.relaxedClock) seconds = GameStat::Stretched(seconds, GameSettings::RELAXED_PERCENT);
        const long long limit = seconds * GameStat::FRAMES_PER_SECOND + CLOCK_MARGIN;
        if (replay.endFrame > limit)
            return "the replay runs to frame " + std::to_string(replay.endFrame) + ", past the " + std::to_string(limit) +
                   " frames level " + std::to_string(replay.level) + "'s clock allows";
        return "";
    }
    if (replay.outcome != "left" && replay.endFrame > lastTouch + END_MARGIN)
        return "the replay ends at frame " + std::to_string(replay.endFrame) + ", long after its last touch at frame " +
               std::to_string(lastTouch) + ", but level " + std::to_string(replay.level) + " ends with a chain";
    return "";
}
}

bool ReplayPlayer::Fits(const Replay& replay, std::string& error) {
    if (replay.gameVersion != BuildSettings::GAME_VERSION) {
        error = "the replay was recorded by version " + replay.gameVersion + " of the game, this is version " +
                BuildSettings::GAME_VERSION;
        return false;
    }
    auto levelHash = ReplayHashes::LevelData(replay.level);
    if (!levelHash) {
        error = "this game has no level " + std::to_string(replay.level);
        return false;
    }
    if (*levelHash != replay.levelHash) {
        error = "level " + std::to_string(replay.level) +
                "'s map or settings are not the ones the replay was recorded on";
        return false;
    }
    error = OutOfTheLevel(replay);
    return error.empty();
}

bool ReplayPlayer::Queue(const Replay& replay, std::string& error) {
    if (!Fits(replay, error)) {
        Log::Warning("Replay refused: " + error);
        return false;
    }
    queued = replay;
    watching = true;
    watchedSettings = replay.settings;
    return true;
}

Replay::Settings ReplayPlayer::PlaySettings() {
    if (watching) return watchedSettings;
    return {GameSettings::TapToLink(), GameSettings::RelaxedClock()};
}

// Room for the banner, each chain's fall and the finishing bonus, which run outside play frames.
int ReplayPlayer::SpareFrames(const Replay& replay) {
    std::size_t strokes = 0;
    for (const Replay::Touch& touch : replay.touches) strokes += touch.phase == 'e';
    return int(std::min<std::size_t>(MAX_SPARE_FRAMES, 60 * 60 + 60 * 5 * strokes));
}

bool ReplayPlayer::IsWatching() { return watching; }

void ReplayPlayer::Awake() {
    if (!queued) return;
    gameplay = GetComponent<GameplayController>();
    scene = GetComponent<GameSceneController>();
    map = GetComponent<MapController>();
    replay = std::move(queued);
    queued.reset();
    if (!gameplay || !scene || !map) return;
    GlobalData::SetCurrentLevel(replay->level);
    // The board is set up next, from where the generator stood when the attempt began.
    Random::Restore({replay->seed, replay->draws});
    gameplay->touchSource = [this] { Feed(); };
    playedAsRecorded = false;
    // Frames without a touch change nothing on a moves level, so the stillness after the last touch
    // of a left attempt is not waited out in full.
    leftAt = replay->endFrame;
    if (!IsTimeLevel(replay->level) && !replay->touches.empty())
        leftAt = std::min(leftAt, replay->touches.back().frame + END_MARGIN);
    spareFrames = SpareFrames(*replay);
}

void ReplayPlayer::Start() {
    if (replay && badge) badge->SetActive(true);
}

// One touch a frame at most, as the pointer gives them.
void ReplayPlayer::Feed() {
    const auto& touches = replay->touches;
    if (next < touches.size() && touches[next].frame <= gameplay->playFrames) {
        const Replay::Touch& touch = touches[next++];
        Vector3 at{touch.x, touch.y, 0};
        if (touch.phase == 'b')
            gameplay->TouchBegan(at);
        else if (touch.phase == 'm')
            gameplay->TouchMoved(at);
        else
            gameplay->TouchEnded(at);
    }
}

void ReplayPlayer::Update() {
    if (!replay || isFinished || !gameplay) return;
    ++framesRun;
    const bool settled = gameplay->isStarted && !gameplay->IsOnProcess() && !gameplay->isEnded;
    if (Showing(scene->WinPopup))
        Finish("won");
    else if (Showing(scene->LosePopup))
        Finish("failed");
    else if (replay->outcome == "left" && next == replay->touches.size() && settled && gameplay->playFrames >= leftAt)
        Finish("left");
    // Every touch is in and the board is still, long past the end: the recorded end is not coming.
    else if (next == replay->touches.size() && settled && gameplay->playFrames > replay->endFrame + END_MARGIN)
        Finish("unfinished");
    else if (framesRun > replay->endFrame + spareFrames)
        Finish("unfinished");
}

void ReplayPlayer::Finish(const char* how) {
    isFinished = true;
    outcome = how;
    score = GameStat::Instance ? GameStat::Instance->GetResource(GameStat::MonsterType::SCORE) : 0;
    boardHash = ReplayHashes::Board(*map);
    const bool boardMatches = replay->boardHash == "-" || replay->boardHash == boardHash;
    playedAsRecorded = outcome == replay->outcome && score == replay->score && boardMatches &&
                       next == replay->touches.size();
    Log::Info("Replay of level " + std::to_string(replay->level) + " played out: " + Result());
    if (reportAndQuit) {
        std::printf("%s\n", Result().c_str());
        std::fflush(stdout);
        Application::Quit();
    }
}

std::string ReplayPlayer::Result() const {
    Console::Json collected = Console::Json::array();
    GameStat* stat = GameStat::Instance;
    for (int id = 0; id < GameStat::RESOURCE_COUNT; ++id) collected.push_back(stat ? stat->GetResource(id) : 0);
    Console::Json line = {{"level", replay ? replay->level : 0},
                          {"outcome", outcome},
                          {"score", score},
                          {"limitCount", stat ? stat->GetLimitCount() : 0},
                          {"collected", collected},
                          {"playFrames", gameplay ? gameplay->playFrames : 0},
                          {"board", boardHash},
                          {"matches", playedAsRecorded}};
    return line.dump();
}

void ReplayPlayer::OnDestroy() {
    // A replay queued to follow this one is still being watched in the next scene.
    if (replay && !queued) watching = false;
}
