#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/MapController.h"
#include "board/MonsterController.h"
#include "engine/automation/Console.h"
#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "play/GameSceneController.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "play/GlobalData.h"
#include "play/ReplayHashes.h"
#include "play/ReplayPlayer.h"
#include "play/ReplayRecorder.h"
#include "progress/PlayerPrefs.h"
#include "progress/ReplayFile.h"
#include "progress/ReplayStore.h"
#include "scenes/GameSceneBoard.h"
#include "scenes/GameSceneCommands.h"
#include "support/EngineTest.h"
#include "support/PrefsFolder.h"

namespace fs = std::filesystem;

namespace {
using Cell = std::pair<int, int>;

// The longest chain a short search finds on the board: pieces of one colour, each a neighbour of
// the one before. Enough of a player to win or lose levels through the real input.
class ChainPicker {
public:
    explicit ChainPicker(const MapController& board) : map(board) {}

    std::vector<Cell> Longest() {
        best.clear();
        for (int r = 0; r < MapController::MAP_HEIGHT; ++r)
            for (int c = 0; c < MapController::MAP_WIDTH; ++c)
                if (MonsterController* piece = At(r, c)) {
                    path = {{r, c}};
                    Grow(piece->ObjectColor());
                }
        return best.size() >= 3 ? best : std::vector<Cell>{};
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
                Cell cell{r + dr, c + dc};
                if (!next || next->ObjectColor() != colour || std::find(path.begin(), path.end(), cell) != path.end()) continue;
                path.push_back(cell);
                Grow(colour);
                path.pop_back();
            }
    }

    const MapController& map;
    std::vector<Cell> path, best;
};

template <class T>
T* InScene() {
    for (const auto& root : SceneManager::activeScene()->roots())
        if (auto* found = root->GetComponentInChildren<T>()) return found;
    return nullptr;
}

bool Showing(GameObject* popup) { return popup && popup->activeSelf(); }

class ReplayRoundTrip : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = UseFreshPrefsFolder("replays");
        RegisterGameScene();
        RegisterGameSceneCommands();
    }
    void TearDown() override {
        ReplayStore::WaitForWrites();
        EngineTest::TearDown();
        GlobalData::UnloadLevelData();
        fs::remove_all(folder);
    }

    void Open(int level, std::uint32_t seed) {
        Random::InitState(seed);
        GlobalData::SetCurrentLevel(level);
        SceneManager::LoadScene(GAME_SCENE);
        Frames(2);
    }

    // Plays chains until the level is decided, resting `idleFrames` of play after each, and runs
    // on until its ending popup; false when the level never ended.
    bool PlayToTheEnd(int idleFrames, int maxChains = 200) {
        Frames(int(GameSceneController::OPENING_WAIT + GameSceneController::BANNER_WAIT) * 60 + 5);
        auto* play = InScene<GameplayController>();
        for (int i = 0; i < maxChains && !play->isEnded; ++i) {
            auto chain = ChainPicker(*InScene<MapController>()).Longest();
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
        auto* scene = InScene<GameSceneController>();
        for (int i = 0; i < 60 * 200 && !Showing(scene->WinPopup) && !Showing(scene->LosePopup); ++i) Frames(1);
        Frames(1);
        return play->isEnded;
    }

    // Plays the replay in a new game scene until it has played out.
    ReplayPlayer* Watch(const Replay& replay) {
        std::string error;
        EXPECT_TRUE(ReplayPlayer::Queue(replay, error)) << error;
        Random::InitState(12345);  // whatever the generator did since, the replay restores it
        SceneManager::LoadScene(GAME_SCENE);
        Frames(2);
        auto* player = InScene<ReplayPlayer>();
        for (int i = 0; i < 60 * 60 * 20 && !player->finished(); ++i) Frames(1);
        return player;
    }

    fs::path folder;
};

struct LevelCase {
    int level;
    std::uint32_t seed;
    int idleFrames;  // time levels: let the clock run between chains
    const char* what;
};

class ReplayOfALevel : public ReplayRoundTrip, public testing::WithParamInterface<LevelCase> {};

// An attempt played through the real input, replayed in a new scene from a different generator
// state, ends with the same outcome, score and board.
TEST_P(ReplayOfALevel, PlaysBackToTheSameBoard) {
    const LevelCase& test = GetParam();
    Open(test.level, test.seed);
    ASSERT_TRUE(PlayToTheEnd(test.idleFrames)) << test.what;
    auto* recorder = InScene<ReplayRecorder>();
    const Replay recorded = recorder->attempt();
    ASSERT_NE(recorded.outcome, "left");
    ASSERT_FALSE(recorded.touches.empty());

    // The file the game saved reads back as the attempt itself.
    ReplayStore::WaitForWrites();
    std::string error;
    auto saved = ReplayStore::Load((fs::path(ReplayStore::Directory()) / "attempt-000001.txt").string(), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(*saved, recorded);
    if (const char* out = std::getenv("CHAINLINGS_REPLAY_OUT"))
        fs::copy_file(fs::path(ReplayStore::Directory()) / "attempt-000001.txt",
                      fs::path(out) / ("level-" + std::to_string(test.level) + ".txt"), fs::copy_options::overwrite_existing);

    ReplayPlayer* player = Watch(recorded);
    ASSERT_TRUE(player->finished());
    EXPECT_TRUE(ReplayPlayer::PlayedAsRecorded()) << test.what << ": " << player->Result();
    EXPECT_EQ(ReplayHashes::Board(*InScene<MapController>()), recorded.boardHash);
    EXPECT_EQ(GameStat::Instance->GetResource(GameStat::MonsterType::SCORE), recorded.score);
    // Watching saves nothing, and records no new attempt.
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelHighScore-" + std::to_string(test.level)) &&
                 recorded.outcome == "failed");
    EXPECT_FALSE(InScene<ReplayRecorder>()->recording());
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplayOfALevel,
                         testing::Values(LevelCase{1, 3, 0, "moves, three colours"},
                                         LevelCase{5, 4, 0, "minerals and shovels"},
                                         LevelCase{6, 5, 0, "eggs"},
                                         LevelCase{7, 6, 120, "a time level"},
                                         LevelCase{12, 7, 0, "ice, minerals and eggs"}),
                         [](const auto& param) { return "Level" + std::to_string(param.param.level); });
}  // namespace
