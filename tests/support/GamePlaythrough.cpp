#include "support/GamePlaythrough.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "board/MapController.h"
#include "board/MonsterController.h"
#include "engine/automation/Console.h"
#include "engine/core/Random.h"
#include "play/GameSceneController.h"
#include "play/GameplayController.h"
#include "play/GlobalData.h"
#include "play/ReplayPlayer.h"
#include "progress/ReplayStore.h"
#include "scenes/GameSceneBoard.h"
#include "scenes/GameSceneCommands.h"
#include "support/PrefsFolder.h"

namespace {
class ChainSearch {
public:
    explicit ChainSearch(const MapController& board) : map(board) {}

    std::vector<GamePlaythrough::Cell> Longest() {
        for (int r = 0; r < MapController::MAP_HEIGHT; ++r)
            for (int c = 0; c < MapController::MAP_WIDTH; ++c)
                if (MonsterController* piece = At(r, c)) {
                    path = {{r, c}};
                    Grow(piece->ObjectColor());
                }
        return best.size() >= 3 ? best : std::vector<GamePlaythrough::Cell>{};
    }

private:
    static constexpr std::size_t LONGEST = 7;

    MonsterController* At(int r, int c) const {
        if (r < 0 || c < 0 || r >= MapController::MAP_HEIGHT || c >= MapController::MAP_WIDTH) return nullptr;
        MonsterController* piece = map.MonsterArray[std::size_t(r)][std::size_t(c)];
        return piece && piece->IsSelectable() ? piece : nullptr;
    }

    void Grow(int colour) {
        if (path.size() > best.size()) best = path;
        if (path.size() >= LONGEST) return;
        auto [r, c] = path.back();
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                MonsterController* next = At(r + dr, c + dc);
                GamePlaythrough::Cell cell{r + dr, c + dc};
                if (!next || next->ObjectColor() != colour || std::find(path.begin(), path.end(), cell) != path.end())
                    continue;
                path.push_back(cell);
                Grow(colour);
                path.pop_back();
            }
    }

    const MapController& map;
    std::vector<GamePlaythrough::Cell> path, best;
};

bool Showing(GameObject* popup) { return popup && popup->activeSelf(); }
}

std::vector<GamePlaythrough::Cell> GamePlaythrough::LongestChain(const MapController& map) { return ChainSearch(map).Longest(); }

void GamePlaythrough::SetUp() {
    EngineTest::SetUp();
    folder = UseFreshPrefsFolder("playthrough");
    RegisterGameScene();
    RegisterGameSceneCommands();
}

void GamePlaythrough::TearDown() {
    EngineTest::TearDown();
    GlobalData::UnloadLevelData();
    std::filesystem::remove_all(folder);
}

void GamePlaythrough::Open(int level, std::uint32_t seed) {
    Random::InitState(seed);
    GlobalData::SetCurrentLevel(level);
    SceneManager::LoadScene(GAME_SCENE);
    Frames(2);
}

bool GamePlaythrough::PlayToTheEnd(int idleFrames, int maxChains) {
    Frames(int(GameSceneController::OPENING_WAIT + GameSceneController::BANNER_WAIT) * 60 + 5);
    auto* play = InScene<GameplayController>();
    for (int i = 0; i < maxChains && !play->isEnded; ++i) {
        auto chain = LongestChain(*InScene<MapController>());
        if (chain.empty()) {
            Frames(60);
            continue;
        }
        std::string drag = "drag";
        for (auto [r, c] : chain) drag += " " + std::to_string(r) + "," + std::to_string(c);
        Console::Execute(drag);
        Console::Execute("settle");
        if (idleFrames) Frames(idleFrames);
    }
    FramesUntilPopup();
    Frames(1);
    return play->isEnded;
}

int GamePlaythrough::FramesUntilPopup(int limit) {
    auto* scene = InScene<GameSceneController>();
    int frames = 0;
    while (frames < limit && !Showing(scene->WinPopup) && !Showing(scene->LosePopup)) Frames(1), ++frames;
    return frames;
}

ReplayPlayer* GamePlaythrough::Watch(const Replay& replay) {
    std::string error;
    EXPECT_TRUE(ReplayPlayer::Queue(replay, error)) << error;
    Random::InitState(12345);  // whatever the generator did since, the replay restores it
    SceneManager::LoadScene(GAME_SCENE);
    Frames(2);
    auto* player = InScene<ReplayPlayer>();
    for (int i = 0; i < 60 * 60 * 20 && !player->finished(); ++i) Frames(1);
    return player;
}
