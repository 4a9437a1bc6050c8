/*
 * Plays levels through the game's own input queue: it reads the board, lets a policy choose a
 * chain and draws that chain as pointer events, one console frame at a time. PlayToEnd alternates
 * WaitForTurn and PlayMove until the level ends, then gathers the result, the sounds and the log.
 * Frames are run through Frame, whose count the attempt's budget is measured by. Before a chain is
 * drawn, Foresee stores a prediction, which CheckForesight compares with the real board when the
 * map calls chainKilled.
 */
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

// Goes from board space to world to screen. Without a BoardRoot the local point is taken as the
// world point, and without a camera the answer is (0, 0).
Vector2 CellOnScreen(const MapController& map, ChainSearch::Cell cell) {
    Vector3 local = MapController::CellCentre(cell.row, cell.col);
    Vector3 world = map.BoardRoot ? map.BoardRoot->TransformPoint(local) : local;
    Camera* camera = Camera::main();
    Vector3 screen = camera ? camera->WorldToScreenPoint(world) : Vector3::zero();
    return {screen.x, screen.y};
}

// Tries the highest rank first, so the best one reached wins: with requirements of 100, 200 and
// 300, a score of 250 fails rank 3 and returns 2.
int StarsFor(const GameStat& stat, int score) {
    for (int rank = 3; rank >= 1; --rank)
        if (score >= stat.GetStarReq(rank)) return rank;
    return 0;
}
}

const char* BotPlayer::PolicyName(Policy policy) {
    switch (policy) {
    case Policy::Greedy: return "greedy";
    case Policy::Random: return "random";
    case Policy::Human: return "human";
    }
    return "greedy";
}

// Leaves policy untouched when the name matches none, so a caller's default survives other words.
bool BotPlayer::ParsePolicy(const std::string& name, Policy& policy) {
    for (Policy each : {Policy::Greedy, Policy::Random, Policy::Human})
        if (name == PolicyName(each)) {
            policy = each;
            return true;
        }
    return false;
}

// A given pace wins over the drawn one, even for Human. The pace is kept in whole frames, never
// below zero, and Pace converts that rounded count back to seconds.
BotPlayer::BotPlayer(Policy p, std::optional<float> thinkSeconds, std::uint32_t seed) : policy(p), choices(seed) {
    float seconds = thinkSeconds.value_or(DEFAULT_THINK_SECONDS);
    // The first draw of the attempt, so the pace does not depend on the moves made.
    if (!thinkSeconds && policy == Policy::Human) seconds = choices.Range(HUMAN_PACE_MIN, HUMAN_PACE_MAX);
    thinkFrames = std::max(0, int(std::lround(seconds * GameStat::FRAMES_PER_SECOND)));
}

// Looked up afresh rather than kept, since a frame may end the level or change the scene. The
// fields stay null outside the game scene or when no root holds a map, so callers must test them.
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

// Checks before each frame and once more after the last, so a turn that opens on the final frame
// still counts, and 0 checks without running any. False covers a missing board, an ended level and
// a spent budget alike; the caller has to tell them apart.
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
    // Thinking costs frames only where the limit is in seconds. The level can end during the
    // pause, so the state is looked up again after each frame.
    if (GameStat::Instance->GetLimitType() == GameStat::LIMIT_SECONDS) {
        for (int i = 0; i < thinkFrames; ++i) {
            Frame();
            live = FindLive();
            if (!live.play || live.play->isEnded) return false;
        }
    }
    // Read after the pause, so the choice is made on the board as it stands now.
    const ChainSearch::Board board = ChainSearch::Read(*live.map);
    const ChainSearch::Chain chain = Choose(board);
    if (chain.empty()) return false;

    // Has to come before the pointer events, because the score before the kill is recorded here.
    Foresee(*live.map, board, chain);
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

float BotPlayer::Pace() const { return float(thinkFrames) / float(GameStat::FRAMES_PER_SECOND); }

// Draws an index with weight exp((value - first) / temperature). For values 50 and 45 at
// temperature 5 the weights are 1 and about 0.37; a draw of 0.8 scales to about 1.09, passes the
// first weight and lands on index 1. With the best value first no exponent is positive for a
// positive temperature, so the weights cannot overflow. Empty input also gives 0, so callers must
// check for it before indexing.
std::size_t BotPlayer::SoftmaxPick(const std::vector<double>& values, double temperature, Random::Stream& stream) {
    if (values.empty()) return 0;
    std::vector<double> weights(values.size());
    double total = 0;
    for (std::size_t i = 0; i < values.size(); ++i) total += weights[i] = std::exp((values[i] - values[0]) / temperature);
    double pick = double(stream.value()) * total;
    for (std::size_t i = 0; i < values.size(); ++i) {
        pick -= weights[i];
        if (pick <= 0) return i;
    }
    // Reached when rounding leaves a sliver of pick after the last weight.
    return values.size() - 1;
}

// An empty chain means there is nothing to draw, and PlayMove then returns false.
ChainSearch::Chain BotPlayer::Choose(const ChainSearch::Board& board) {
    const ChainSearch::Needs needs = GameStat::Instance ? ChainSearch::ReadNeeds(*GameStat::Instance) : ChainSearch::Needs{};
    switch (policy) {
    case Policy::Greedy: {
        auto best = ChainSearch::Best(board, needs);
        return best ? std::move(best->chain) : ChainSearch::Chain{};
    }
    case Policy::Random: {
        // The least a player does: any three linked pieces, picked at random.
        auto chains = ChainSearch::LegalChains(board, ChainSearch::ROWS * ChainSearch::COLS * 64, 3);
        if (chains.empty()) return {};
        // The index stays in bounds only because the integer Range excludes its upper end.
        return chains[std::size_t(choices.Range(0, int(chains.size())))];
    }
    case Policy::Human: {
        // A softmax over the values of the best chains: the best is the likeliest pick, a
        // nearly as good one often taken instead, a much worse one hardly ever.
        auto scored = ChainSearch::ScoreAll(board, needs);
        if (scored.empty()) return {};
        std::vector<double> values;
        // Keeping just the first HUMAN_CHOICES relies on ScoreAll listing the best chains first,
        // as does SoftmaxPick's use of the first value.
        for (std::size_t i = 0; i < scored.size() && i < std::size_t(HUMAN_CHOICES); ++i) values.push_back(scored[i].value);
        return std::move(scored[SoftmaxPick(values, humanTemperature, choices)].chain);
    }
    }
    return {};
}

// Simulate fills foresight.board with the cells expected after the kill, and the score is saved so
// that CheckForesight can compare the gain rather than the total.
void BotPlayer::Foresee(MapController& map, const ChainSearch::Board& board, const ChainSearch::Chain& chain) {
    foresight.pending = true;
    foresight.points = ChainSearch::Simulate(board, chain, &foresight.board).killPoints;
    foresight.scoreBefore = GameStat::Instance ? GameStat::Instance->GetResource(GameStat::MonsterType::SCORE) : 0;
    map.chainKilled = [this, &map] { CheckForesight(map); };
}

void BotPlayer::CheckForesight(const MapController& map) {
    // One prediction serves one kill: later calls do nothing until Foresee sets pending again.
    if (!foresight.pending) return;
    foresight.pending = false;
    const ChainSearch::Board real = ChainSearch::Read(map);
    for (int r = 0; r < ChainSearch::ROWS; ++r)
        for (int c = 0; c < ChainSearch::COLS; ++c) {
            const ChainSearch::Piece& want = foresight.board.cells[std::size_t(r)][std::size_t(c)];
            const ChainSearch::Piece& got = real.cells[std::size_t(r)][std::size_t(c)];
            // Colour counts only where a piece is expected; for kind 0 it is ignored.
            if (want.kind != got.kind || (want.kind && want.colour != got.colour))
                Log::Error("The chain search foresaw piece " + std::to_string(want.kind) + std::to_string(want.colour) +
                           " in cell " + MapController::CellLabel(r, c) + " after the kill; the game left " +
                           std::to_string(got.kind) + std::to_string(got.colour));
        }
    // A score going from 1200 to 1350 gives 150, to be compared with the foreseen points.
    const int points = GameStat::Instance ? GameStat::Instance->GetResource(GameStat::MonsterType::SCORE) - foresight.scoreBefore : 0;
    if (points != foresight.points)
        Log::Error("The chain search foresaw " + std::to_string(foresight.points) + " points for the chain; the game scored " +
                   std::to_string(points));
}

BotPlayer::Attempt BotPlayer::PlayToEnd(int maxFrames) {
    Attempt result;
    const std::int64_t start = frames;
    // The frame count runs over the bot's whole life, so the budget is measured from this
    // attempt's start.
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
        // No turn came and the level has not ended: the budget is spent or the board is gone.
        if (!live.play || !live.play->isEnded) break;
        result.ended = true;
        if (GameStat::Instance) {
            // Read before the finishing frames run, so it is the count found when the end was
            // noticed.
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
            // The popup decides the win: if the budget runs out before one shows, the attempt
            // counts as ended but not won. The score is read after the wait, so points gained
            // during the finish are included.
            result.won = Shown(live.scene->WinPopup);
            result.score = GameStat::Instance->GetResource(GameStat::MonsterType::SCORE);
            if (result.won) result.stars = StarsFor(*GameStat::Instance, result.score);
        }
        break;
    }
    // Logged before the lines are counted below, so this error shows up in the result.
    if (!result.ended) Log::Error("The attempt did not end within " + std::to_string(maxFrames) + " frames");
    for (const std::string& sound : GameSounds::TakePlayed()) result.rerolls += sound == "sfxNoMoreMove";
    for (const Log::Line& line : Log::Lines()) {
        if (line.level == Log::Level::Info) continue;
        // An error adds to both counts: one warning and one error give warnings 2 and errors 1,
        // and firstWarning keeps whichever came first.
        result.errors += line.level == Log::Level::Error;
        if (result.warnings++ == 0) result.firstWarning = line.text;
    }
    result.frames = frames - start;
    return result;
}
