#include <set>
#include <string>

#include "board/MapController.h"
#include "board/MyUtilities.h"
#include "engine/core/Log.h"
#include "play/GameStat.h"
#include "play/GlobalData.h"
#include "support/EngineTest.h"

// The shipped level data: every level has its rows, and the designed maps are well formed and
// playable with the objectives their levels set.
class LevelDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GlobalData::UnloadLevelData();
        GlobalData::LoadLevelData();
    }
    void TearDown() override {
        GlobalData::UnloadLevelData();
        EngineTest::TearDown();
    }
    static constexpr int DESIGNED_LEVELS = 120;
};

TEST_F(LevelDataTest, EveryLevelHasSensibleRows) {
    for (int level = 1; level <= 120; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(GlobalData::HasLevel(level));
        const auto& limit = *GlobalData::GetLimitRow(level);
        EXPECT_TRUE(limit[0] == GameStat::LIMIT_MOVES || limit[0] == GameStat::LIMIT_SECONDS);
        EXPECT_GT(limit[1], 0);
        EXPECT_LT(limit[2], limit[3]);
        EXPECT_LT(limit[3], limit[4]);
        EXPECT_GE(limit[5], 3);
        EXPECT_LE(limit[5], 5);
        const auto& objective = *GlobalData::GetObjectiveRow(level);
        bool any = false;
        for (int id = 0; id < GameStat::RESOURCE_COUNT; ++id) any = any || objective[std::size_t(id)] > 0;
        EXPECT_TRUE(any);
        // Colour objectives only for colours in play.
        for (int colour = limit[5]; colour < 5; ++colour) EXPECT_EQ(objective[std::size_t(colour)], 0);
        // The objective row shows nothing after a score or an egg objective.
        bool score = objective[GameStat::MonsterType::SCORE] > 0;
        bool egg = objective[GameStat::MonsterType::EGG] > 0;
        for (int id = GameStat::MonsterType::SCORE + 1; score && id < GameStat::RESOURCE_COUNT; ++id)
            EXPECT_EQ(objective[std::size_t(id)], 0) << id;
        if (egg) {
            EXPECT_EQ(objective[GameStat::MonsterType::CANDY], 0);
        }
    }
    EXPECT_FALSE(GlobalData::HasLevel(121));
}

TEST_F(LevelDataTest, DesignedMapsUseEveryCodeAndEveryObjective) {
    std::set<int> codes, objectives;
    for (int level = 1; level <= DESIGNED_LEVELS; ++level) {
        SCOPED_TRACE(level);
        Log::Clear();
        bool found = false;
        auto rows = MyUtilities::ParseFile("MapData/LevelData-" + std::to_string(level), MapController::MAP_WIDTH, &found);
        ASSERT_TRUE(found);
        ASSERT_EQ(rows.size(), std::size_t(MapController::MAP_HEIGHT));
        EXPECT_TRUE(Log::Lines().empty());
        const auto& limit = *GlobalData::GetLimitRow(level);
        const auto& objective = *GlobalData::GetObjectiveRow(level);
        int minerals = 0, shovels = 0, ice = 0, open = 0;
        for (const auto& row : rows)
            for (int code : row) {
                EXPECT_TRUE(MapController::IsKnownCode(code)) << code;
                codes.insert(code);
                if (code >= 30) {
                    EXPECT_LE(code % 10, limit[5]) << "a colour not in play: " << code;
                }
                minerals += code >= 30 && code < 40;
                shovels += code >= 40;
                ice += code == MapController::CODE_ICE;
                open += code != MapController::CODE_BLOCKED && code != MapController::CODE_WATER;
            }
        EXPECT_GE(open, 30);
        EXPECT_GE(minerals, objective[GameStat::MonsterType::CRYSTAL]);
        EXPECT_GE(shovels * 2, objective[GameStat::MonsterType::CRYSTAL]);
        EXPECT_GE(ice, objective[GameStat::MonsterType::CANDY]);
        for (int id = 0; id < GameStat::RESOURCE_COUNT; ++id)
            if (objective[std::size_t(id)] > 0) objectives.insert(id);
    }
    EXPECT_EQ(objectives, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    for (int code : {0, 1, 2, 5, 31, 32, 33, 34, 35, 41, 42, 43, 44, 45}) EXPECT_TRUE(codes.count(code)) << code;

    bool found = true;
    MyUtilities::ParseFile("MapData/LevelData-" + std::to_string(DESIGNED_LEVELS + 1), 6, &found);
    EXPECT_FALSE(found);
}
