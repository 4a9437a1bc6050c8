#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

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
    using Grid = std::vector<std::vector<int>>;

    static Grid Map(int level) {
        return MyUtilities::ParseFile("MapData/LevelData-" + std::to_string(level), MapController::MAP_WIDTH);
    }
    static bool HoldsPiece(int code) { return code != MapController::CODE_BLOCKED && code != MapController::CODE_WATER; }
    static bool IsMineral(int code) { return code >= 31 && code <= 35; }
    static bool IsShovel(int code) { return code >= 41 && code <= 45; }

    // Fewest links from the mineral at (row, col) to a shovel of its colour, through monsters
    // (any colour may be dealt there) and minerals of that colour; none when there is no way.
    static std::optional<int> LinksToShovel(const Grid& map, int row, int col) {
        const int colour = map[std::size_t(row)][std::size_t(col)] % 10;
        std::map<std::pair<int, int>, int> links{{{row, col}, 0}};
        std::deque<std::pair<int, int>> open{{row, col}};
        while (!open.empty()) {
            auto [r, c] = open.front();
            open.pop_front();
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const int nr = r + dr, nc = c + dc;
                    if ((!dr && !dc) || nr < 0 || nc < 0 || nr >= MapController::MAP_HEIGHT || nc >= MapController::MAP_WIDTH ||
                        links.count({nr, nc}))
                        continue;
                    const int code = map[std::size_t(nr)][std::size_t(nc)];
                    if (IsShovel(code) && code % 10 == colour) return links[{r, c}] + 1;
                    if (code == MapController::CODE_OPEN || (IsMineral(code) && code % 10 == colour)) {
                        links[{nr, nc}] = links[{r, c}] + 1;
                        open.push_back({nr, nc});
                    }
                }
        }
        return std::nullopt;
    }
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
        int asked = 0;
        for (int id = 0; id < GameStat::RESOURCE_COUNT; ++id) asked += objective[std::size_t(id)] > 0;
        EXPECT_GE(asked, 1);
        EXPECT_LE(asked, 4) << "more objectives than the objective row has room for";
        // Every win earns one star: a score level's one-star score is at most its score objective.
        if (objective[GameStat::MonsterType::SCORE] > 0) {
            EXPECT_LE(limit[2], objective[GameStat::MonsterType::SCORE]);
        }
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
        int minerals = 0, shovels = 0, ice = 0, open = 0, monsters = 0;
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
                monsters += code == MapController::CODE_OPEN;
            }
        EXPECT_GE(open, 30);
        EXPECT_GE(monsters, 24) << "too few cells left for monsters to make chains";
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

// Eggs can reach the bottom of every column on an egg level (a fixed piece at a column's foot would
// hold them for ever), every mineral has a shovel of its colour within two links, and no map is
// another's board or its mirror image.
TEST_F(LevelDataTest, DesignedMapsArePlayableAndEachHasItsOwnShape) {
    std::map<Grid, int> shapes;
    for (int level = 1; level <= DESIGNED_LEVELS; ++level) {
        SCOPED_TRACE(level);
        const Grid map = Map(level);
        ASSERT_EQ(map.size(), std::size_t(MapController::MAP_HEIGHT));
        if ((*GlobalData::GetObjectiveRow(level))[GameStat::MonsterType::EGG] > 0)
            for (int c = 0; c < MapController::MAP_WIDTH; ++c)
                for (int r = MapController::MAP_HEIGHT - 1; r >= 0; --r) {
                    const int code = map[std::size_t(r)][std::size_t(c)];
                    if (!HoldsPiece(code)) continue;
                    EXPECT_EQ(code, MapController::CODE_OPEN) << "the foot of column " << c;
                    break;
                }
        for (int r = 0; r < MapController::MAP_HEIGHT; ++r)
            for (int c = 0; c < MapController::MAP_WIDTH; ++c)
                if (IsMineral(map[std::size_t(r)][std::size_t(c)])) {
                    auto links = LinksToShovel(map, r, c);
                    EXPECT_TRUE(links && *links <= 2) << "the mineral at " << MapController::CellLabel(r, c);
                }
        Grid flipped = map;
        for (auto& row : flipped) std::reverse(row.begin(), row.end());
        auto seen = shapes.find(map);
        if (seen == shapes.end()) seen = shapes.find(flipped);
        EXPECT_TRUE(seen == shapes.end()) << "the same board as level " << seen->second;
        shapes.emplace(map, level);
    }
}

// Links to a shovel count the monsters between; ice and a shovel of another colour block the way.
TEST_F(LevelDataTest, TheMapChecksSeeTrappedMineralsAndFarShovels) {
    Grid map(MapController::MAP_HEIGHT, std::vector<int>(MapController::MAP_WIDTH, MapController::CODE_OPEN));
    map[0][0] = 31;
    map[0][3] = 41;
    EXPECT_EQ(LinksToShovel(map, 0, 0), 3);
    map[0][2] = 41;
    EXPECT_EQ(LinksToShovel(map, 0, 0), 2);
    map[1][0] = map[1][1] = map[0][1] = MapController::CODE_ICE;  // walled in by ice
    EXPECT_EQ(LinksToShovel(map, 0, 0), std::nullopt);
    map[0][1] = 42;  // a shovel of another colour is no way through
    EXPECT_EQ(LinksToShovel(map, 0, 0), std::nullopt);
}
