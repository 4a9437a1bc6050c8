#include "BotPlayer.h"

#include <algorithm>
#include <cmath>

#include "audio/GameSounds.h"
#include "board/ChainSearch.h"
#include "board/MapController.h"
#include "engine/automation/EngineCommands.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Camera.h"
#include "play/GameSceneController.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "scenes/GameSceneBoard.h"

namespace {
bool Shown(const GameObject* popup) { return popup && popup->activeSelf(); }

Vector2 CellOnScreen(const MapController& map, ChainSearch::Cell cell) {
    Vector3 local = MapController::CellCentre(cell.row, cell.col);
    Vector3 world = map.BoardRoot ? map.BoardRoot->TransformPoint(local) : local;
    Camera* camera = Camera::main();
    Vector3 screen = camera ? camera->WorldToScreenPoint(world) : Vector3::zero();
    return {screen.x, screen.y};
}

int StarsFor(const GameStat& stat, int score) {
    for (int rank = 3; rank >= 1; --rank)
        if (score >= stat.GetStarReq(rank)) return rank;
    return 0;
}
}

const char* BotPlayer::PolicyName(Policy policy) { return policy == Policy::Greedy ? "greedy" : "random"; }

bool BotPlayer::ParsePolicy(const std::string& name, Policy& policy) {
    if (name == "greedy") policy = Policy::Greedy;
    else if (name == "random") policy = Policy::Random;
    else return false;
    return true;
}

BotPlayer::BotPlayer(Policy p, float thinkSeconds, std::uint32_t seed)
    : policy(p), thinkFrames(std::max(0, int(std::lround(thinkSeconds * GameStat::FRAMES_PER_SECOND)))), choices(seed) {}

BotPlayer::Live BotPlayer::FindLive() {
    Live live;
    Scene* scene = SceneManager::activeScene();
    if (!scene || scene->name() != GAME_SCENE) return live;
    for (const auto& root : scene->roots())
        if ((live.map = root->GetComponentInChildren<MapController>())) break;
    if (!live.map) return live;
    live.play = live.map->GetComponent<GameplayController>();
    live.scene = live.map->GetComponent<GameSceneController>();
    return live;
}

void BotPlayer::Frame() {
    RunConsoleFrames(1);
    ++frames;
}

bool BotPlayer::WaitForTurn(int maxFrames) {
    for (int i = 0; i <= maxFrames; ++i) {
        Live live = FindLive();
        if (!live.play || live.play->isEnded) return false;
        if (live.play->isStarted && !live.play->IsOnProcess() && !live.play->isPaused) return true;
        if (i < maxFrames) Frame();
    }
    return false;
}

bool BotPlayer::PlayMove() {
    Live live = FindLive();
    if (!live.map || !GameStat::Instance) return false;
    if (GameStat::Instance->GetLimitType() == GameStat::LIMIT_SECONDS) {
        for (int i = 0; i < thinkFrames; ++i) {
            Frame();
            live = FindLive();
            if (!live.play || live.play->isEnded) return false;
        }
    }
    const ChainSearch::Board board = ChainSearch::Read(*live.map);
    ChainSearch::Chain chain;
    if (policy == Policy::Greedy) {
        auto best = ChainSearch::Best(board, ChainSearch::ReadNeeds(*GameStat::Instance));
        if (!best) return false;
        chain = std::move(best->chain);
    } else {
        // The least a player does: any three linked pieces, picked at random.
        auto chains = ChainSearch::LegalChains(board, ChainSearch::ROWS * ChainSearch::COLS * 64, 3);
        if (chains.empty()) return false;
        chain = chains[std::uniform_int_distribution<std::size_t>(0, chains.size() - 1)(choices)];
    }

    // The finger goes down on the first cell, moves over each next one a frame apart, and lifts.
    Vector2 at = CellOnScreen(*live.map, chain.front());
    Input::Queue({Input::Event::Kind::PointerMove, at});
    Input::Queue({Input::Event::Kind::PointerDown, at});
    Frame();
    for (std::size_t i = 1; i < chain.size(); ++i) {
        at = CellOnScreen(*live.map, chain[i]);
        Input::Queue({Input::Event::Kind::PointerMove, at});
        Frame();
    }
    Input::Queue({Input::Event::Kind::PointerUp, at});
    Frame();
    return true;
}

BotPlayer::Attempt BotPlayer::PlayToEnd(int maxFrames) {
    Attempt result;
    const std::int64_t start = frames;
    auto left = [&] { return int(maxFrames - (frames - start)); };
    while (left() > 0) {
        if (WaitForTurn(left())) {
            if (PlayMove()) {
                ++result.moves;
                continue;
            }
            // The clock may have run out while the bot was thinking: that is the level's end.
            Live live = FindLive();
            if (!live.play || !live.play->isEnded) {
                Log::Error("The bot found no chain to draw on a board waiting for input");
                break;
            }
        }
        Live live = FindLive();
        if (!live.play || !live.play->isEnded) break;
        result.ended = true;
        if (GameStat::Instance) {
            result.leftAtEnd = GameStat::Instance->GetLimitCount();
            result.limitType = GameStat::Instance->GetLimitType();
        }
        // The finish stars and the falls they set off, until a popup shows.
        while (left() > 0 && live.scene && !Shown(live.scene->WinPopup) && !Shown(live.scene->LosePopup)) {
            Frame();
            live = FindLive();
            if (!live.scene) break;
        }
        if (live.scene && GameStat::Instance) {
            result.won = Shown(live.scene->WinPopup);
            result.score = GameStat::Instance->GetResource(GameStat::MonsterType::SCORE);
            if (result.won) result.stars = StarsFor(*GameStat::Instance, result.score);
        }
        break;
    }
    if (!result.ended) Log::Error("The attempt did not end within " + std::to_string(maxFrames) + " frames");
    for (const std::string& sound : GameSounds::TakePlayed()) result.rerolls += sound == "sfxNoMoreMove";
    for (const Log::Line& line : Log::Lines()) {
        if (line.level == Log::Level::Info) continue;
        result.errors += line.level == Log::Level::Error;
        if (result.warnings++ == 0) result.firstWarning = line.text;
    }
    result.frames = frames - start;
    return result;
}
