#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "board/MapController.h"
#include "board/MonsterController.h"
#include "board/MovingQueue.h"
#include "board/ObjectPool.h"
#include "engine/animation/Animation.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/Template.h"
#include "engine/objects/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "play/GameStat.h"
#include "play/GlobalData.h"
#include "engine/core/Resources.h"
#include <cstdlib>
#include <string>

namespace {

constexpr int ROWS = MapController::MAP_HEIGHT;
constexpr int COLS = MapController::MAP_WIDTH;

// A board in an empty scene; cells are written as kind * 10 + colour, 0 for an empty cell and
// -1 for a cell that holds no piece.
struct Board {
    MapController* map = nullptr;
    ObjectPool* pool = nullptr;

    Board() {
        Engine::Reset();
        Log::SetEchoToStderr(false);
        World::BeginConstruction();
        GameObject* root = GameObject::Create("GameBoard");
        pool = root->AddComponent<ObjectPool>();
        root->AddComponent<GameStat>();
        map = root->AddComponent<MapController>();
        pool->MonsterPrefab = {"Monster", [](GameObject& object) {
                                   auto* piece = object.AddComponent<MonsterController>();
                                   object.AddComponent<MovingQueue>();
                                   piece->mainSprite = object.AddComponent<SpriteRenderer>();
                                   piece->mainSpriteAnimation = object.AddComponent<Animation>();
                               }};
        pool->AnimEffectPrefab = {"AnimEffect", [](GameObject&) {}};
        pool->Holder = &GameObject::Create("Holder", &root->transform())->transform();
        map->BoardRoot = &GameObject::Create("BoardRoot", &root->transform())->transform();
        map->objectPool = pool;
        World::EndConstruction();
    }
    ~Board() { Engine::Reset(); }

    void Set(const std::vector<std::vector<int>>& cells) {
        // Blast effects hand themselves back when their animation ends; there is none here.
        std::vector<GameObject*> effects;
        for (const auto& root : World::activeScene()->roots())
            if (root->name() == "AnimEffect" && root->activeSelf()) effects.push_back(root.get());
        for (GameObject* effect : effects) pool->ReturnObjectToPool(effect);
        for (int r = 0; r < ROWS; ++r) {
            for (int c = 0; c < COLS; ++c) {
                if (MonsterController* old = map->MonsterArray[r][c]) {
                    pool->ReturnObjectToPool(&old->gameObject());
                    map->MonsterArray[r][c] = nullptr;
                }
                const int code = cells[std::size_t(r)][std::size_t(c)];
                map->ObstacleData[std::size_t(r)][std::size_t(c)] = code < 0;
                if (code <= 0) continue;
                auto* piece = pool->GetMonster()->GetComponent<MonsterController>();
                piece->transform().SetParent(map->BoardRoot, false);
                piece->transform().SetLocalPosition(MapController::CellCentre(r, c));
                piece->_positionX = r;
                piece->_positionY = c;
                piece->InitObject(code / 10, code % 10);
                piece->SetIsSelectable(code / 10 <= MonsterController::KIND_SHOVEL);
                map->MonsterArray[r][c] = piece;
            }
        }
    }
};

using Cells = std::vector<std::vector<int>>;

Cells Fill(int (*code)(int r, int c)) {
    Cells cells(ROWS, std::vector<int>(COLS));
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) cells[std::size_t(r)][std::size_t(c)] = code(r, c);
    return cells;
}

// No two touching pieces share a colour: every start cell is searched and none has a move.
Cells NoMove() { return Fill([](int r, int c) { return 10 + (2 * r + c) % 5; }); }

// Pairs of one colour side by side: every search finds a partner and no third.
Cells Pairs() { return Fill([](int r, int c) { return 10 + (r + 2 * (c / 2)) % 5; }); }

// Best case: the first cell searched starts a group of three.
void BM_HasAvailableMove_FirstCellGroup(benchmark::State& state) {
    Board board;
    Cells cells = NoMove();
    cells[0][0] = cells[1][0] = cells[2][0] = 14;
    cells[1][1] = 10;
    board.Set(cells);
    for (auto _ : state) benchmark::DoNotOptimize(board.map->HasAvailableMove());
}
BENCHMARK(BM_HasAvailableMove_FirstCellGroup);

// The whole board one colour: the first search fills all 48 pieces before it answers.
void BM_HasAvailableMove_OneColour(benchmark::State& state) {
    Board board;
    board.Set(Fill([](int, int) { return 12; }));
    for (auto _ : state) benchmark::DoNotOptimize(board.map->HasAvailableMove());
}
BENCHMARK(BM_HasAvailableMove_OneColour);

void BM_HasAvailableMove_NoMove(benchmark::State& state) {
    Board board;
    board.Set(state.range(0) ? Pairs() : NoMove());
    if (board.map->HasAvailableMove()) state.SkipWithError("the board has a move");
    for (auto _ : state) benchmark::DoNotOptimize(board.map->HasAvailableMove());
}
BENCHMARK(BM_HasAvailableMove_NoMove)->Arg(0)->Arg(1)->ArgNames({"pairs"});

// A board of bombs and blitzes: one kill sets off every piece, depth first.
void BM_KillMonsterAt_SpecialsChainReaction(benchmark::State& state) {
    Board board;
    const Cells specials = Fill([](int r, int c) { return 10 * (2 + (r + c) % 3) + (r * c) % 5; });
    for (auto _ : state) {
        state.PauseTiming();
        board.Set(specials);
        state.ResumeTiming();
        board.map->KillMonsterAt(3, 2, -1);
    }
    if (board.map->MonsterArray[0][0]) state.SkipWithError("the reaction left pieces");
}
BENCHMARK(BM_KillMonsterAt_SpecialsChainReaction);

// Movable pieces in three columns kept apart by ice: a move needs three of a colour in a row of
// one column, so most shuffles give none.
Cells Striped() {
    return Fill([](int r, int c) { return c % 2 ? 73 : 10 + (r + c * 3) % 5; });
}

void BM_RerollMap_ManyRounds(benchmark::State& state) {
    Board board;
    const Cells striped = Striped();
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        board.Set(striped);
        Random::InitState(seed++);
        state.ResumeTiming();
        board.map->RerollMap();
    }
}
BENCHMARK(BM_RerollMap_ManyRounds);

// Six movable pieces of three colours: no shuffle can give a move, so the reroll runs to its
// limit of rounds and recolours.
void BM_RerollMap_UpToTheLimit(benchmark::State& state) {
    Board board;
    Cells cells = Fill([](int, int) { return 73; });
    const int colours[6] = {10, 11, 12, 10, 11, 12};
    for (int i = 0; i < 6; ++i) cells[std::size_t(3 + i / 3)][std::size_t(1 + i % 3)] = colours[i];
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        board.Set(cells);
        Random::InitState(seed++);
        state.ResumeTiming();
        board.map->RerollMap();
    }
    if (!board.map->HasAvailableMove()) state.SkipWithError("no move after the reroll");
}
BENCHMARK(BM_RerollMap_UpToTheLimit);

// The reroll's shuffle, counted: rounds of 10 swaps until a move exists (or `limit`).
int ShuffleRounds(MapController& map, int limit) {
    std::vector<MonsterController*> movable;
    for (int c = 0; c < COLS; ++c)
        for (int r = 0; r < ROWS; ++r)
            if (MonsterController* p = map.MonsterArray[r][c];
                p && p->IsSelectable() && p->ObjectID() <= MonsterController::KIND_V_BLITZ)
                movable.push_back(p);
    const int n = int(movable.size());
    int round = 0;
    do {
        ++round;
        for (int i = 0; i < 10 && n > 0; ++i) {
            MonsterController* a = movable[std::size_t(Random::Range(0, n))];
            MonsterController* b = movable[std::size_t(Random::Range(0, n))];
            std::swap(map.MonsterArray[a->_positionX][a->_positionY], map.MonsterArray[b->_positionX][b->_positionY]);
            std::swap(a->_positionX, b->_positionX);
            std::swap(a->_positionY, b->_positionY);
        }
    } while (!map.HasAvailableMove() && round < limit);
    return round;
}

void ReportRounds(benchmark::State& state, std::vector<int> rounds) {
    if (rounds.empty()) return;
    std::sort(rounds.begin(), rounds.end());
    double sum = 0;
    for (int r : rounds) sum += r;
    state.counters["rerolls"] = double(rounds.size());
    state.counters["mean_rounds"] = sum / double(rounds.size());
    state.counters["p99_rounds"] = rounds[rounds.size() * 99 / 100];
    state.counters["max_rounds"] = rounds.back();
    state.counters["over_limit"] = double(std::count_if(
        rounds.begin(), rounds.end(), [](int r) { return r > MapController::REROLL_MAX_ROUNDS; }));
}

// How many rounds a reroll needs, over many seeds; reported as counters, the time is not the point.
void CountRounds(benchmark::State& state, const Cells& cells) {
    Board board;
    std::vector<int> rounds;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        board.Set(cells);
        Random::InitState(seed++);
        rounds.push_back(ShuffleRounds(*board.map, 100000));
    }
    ReportRounds(state, rounds);
}

void BM_RerollRounds_FullBoard(benchmark::State& state) { CountRounds(state, NoMove()); }
BENCHMARK(BM_RerollRounds_FullBoard)->Iterations(20000);

void BM_RerollRounds_Striped(benchmark::State& state) { CountRounds(state, Striped()); }
BENCHMARK(BM_RerollRounds_Striped)->Iterations(20000);

// The level maps as a refill leaves them: every open cell a monster of the level's colours
// (specials and eggs aside), each draw checked for a move and, when it has none, rerolled.
void BM_RerollRounds_LevelMaps(benchmark::State& state) {
    Resources::UseDataDir(CHAINLINGS_DATA_DIR);
    if (const char* assets = std::getenv("CHAINLINGS_ASSETS")) Resources::SetRoot(assets);
    GlobalData::LoadLevelData();
    Board board;
    std::vector<int> rounds;
    std::uint32_t seed = 1;
    int draws = 0;
    for (auto _ : state) {
        for (int level = 1; level <= 120; ++level) {
            if (!Resources::LoadText("MapData/LevelData-" + std::to_string(level))) continue;
            board.map->LoadData(level);
            Random::InitState(seed++);
            Cells cells(ROWS, std::vector<int>(COLS));
            for (int r = 0; r < ROWS; ++r) {
                for (int c = 0; c < COLS; ++c) {
                    const int code = board.map->OriginData[std::size_t(r)][std::size_t(c)];
                    int& cell = cells[std::size_t(r)][std::size_t(c)];
                    if (code == 1 || code == 2) cell = -1;
                    else if (code == 5) cell = 73;
                    else if (code >= 30 && code <= 49) cell = (code / 10 + 2) * 10 + code % 10 - 1;
                    else cell = 10 + Random::Range(0, board.map->ColorNumber);
                }
            }
            board.Set(cells);
            ++draws;
            if (!board.map->HasAvailableMove()) rounds.push_back(ShuffleRounds(*board.map, 100000));
        }
    }
    state.counters["boards"] = draws;
    ReportRounds(state, rounds);
}
BENCHMARK(BM_RerollRounds_LevelMaps)->Iterations(5000);

}  // namespace

BENCHMARK_MAIN();
