/*
 * Opens the game scene for levels 1 to 120 with three random seeds each, 360 openings in all, and
 * lets each run for 302 frames. By then the log may hold only Info lines, play must have started
 * and not ended, and the map must offer a move. A level that fails its start check stops the whole
 * test. The fixture keeps the preferences in a folder of its own.
 */
#include <filesystem>
#include <string>

#include "board/MapController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "play/GameplayController.h"
#include "play/GlobalData.h"
#include "play/LevelStartCheck.h"
#include "progress/PlayerPrefs.h"
#include "scenes/GameSceneBoard.h"
#include "support/EngineTest.h"
#include "support/PrefsFolder.h"

namespace {
constexpr int LEVELS = 120;
constexpr int OPENING_FRAMES = 5 * 60 + 2;
constexpr int SEEDS = 3;

class ShippedLevels : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = UseFreshPrefsFolder("shipped");
        RegisterGameScene();
    }
    void TearDown() override {
        GlobalData::SetCurrentLevel(29);
        EngineTest::TearDown();
        // The table is dropped before its folder goes, so that the next test does not start with
        // it.
        PlayerPrefs::Unload();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

// Every level of the map has its map and rows, opens without a warning, and play begins with a
// move on the board, whatever the deal.
TEST_F(ShippedLevels, EveryLevelLoadsWithoutAWarningAndStartsWithAMove) {
    for (int level = 1; level <= LEVELS; ++level) {
        ASSERT_EQ(LevelStartCheck::WhyNot(level), "") << "level " << level;
        for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
            // Cleared for each seed, so that a warning is reported once, under the level and seed
            // that raised it.
            Log::Clear();
            // Seeded before the scene loads, so that random draws made during loading repeat too.
            Random::InitState(seed);
            GlobalData::SetCurrentLevel(level);
            SceneManager::LoadScene(GAME_SCENE);
            Frames(OPENING_FRAMES);
            for (const Log::Line& line : Log::Lines())
                EXPECT_EQ(line.level, Log::Level::Info) << "level " << level << " seed " << seed << ": " << line.text;
            GameObject* game = SceneManager::activeScene()->FindRoot("GameController");
            ASSERT_NE(game, nullptr);
            auto* gameplay = game->GetComponent<GameplayController>();
            auto* map = game->GetComponent<MapController>();
            EXPECT_TRUE(gameplay->isStarted && !gameplay->isEnded) << "level " << level << " seed " << seed;
            EXPECT_TRUE(map->HasAvailableMove()) << "level " << level << " seed " << seed;
        }
    }
}
}
