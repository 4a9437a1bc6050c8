/*
 * Checks how the level tables are read from text files into the static maps of GlobalData. The
 * fixture points Resources at a temporary folder, each case writes its own LevelSetting1 and
 * LevelSetting2 there, and LoadLevelData then fills the maps, scaling scores and clamping bad
 * values. Since the loaded tables outlive a test and are read only once, they have to be unloaded
 * before another set can be loaded. Problems in the tables are reported through Log, which the
 * cases search for the expected text.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "play/GlobalData.h"
#include "support/EngineTest.h"

class GlobalDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Tables left by an earlier test would make the next load do nothing.
        GlobalData::UnloadLevelData();
        // The process id keeps test processes running at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("chainlings_tables_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Resources::SetRoot(folder.string());
    }
    void TearDown() override {
        GlobalData::UnloadLevelData();
        // The resource root is shared by the whole process, so it goes back to the real assets
        // before the folder is deleted.
        Resources::SetRoot(CHAINLINGS_ASSET_DIR);
        std::filesystem::remove_all(folder);
        EngineTest::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before anything loads it. Writing a name again replaces the old file.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / (name + ".txt")) << text; }

    std::filesystem::path folder;
};

TEST_F(GlobalDataTest, ScoresScaleByFourFifthsTruncated) {
    // The fraction is cut toward zero: 1234 gives 987.2 and so 987, and -1 gives -0.8 and so 0,
    // where rounding down would give -1.
    const int cases[][2] = {{1000, 800}, {1234, 987}, {999, 799}, {5, 4}, {1, 0}, {-1, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(GlobalData::ScaleScore(c[0]), c[1]) << c[0];
}

TEST_F(GlobalDataTest, TablesAreReadOnceWithTheirScoreColumnsScaled) {
    std::string limits;
    for (int i = 1; i <= 6; ++i) limits += std::to_string(i) + "\t0\t10\t100\t200\t300\t4\n";
    Write("LevelSetting1", limits + "7\t0\t20\t1000\t2000\t3000\t5\n");
    // The first column is the level number and becomes the key, so the stored row starts one
    // column later. The blank line between the rows must not count as a level.
    Write("LevelSetting2", "1\t12\t0\t3\t0\t0\t1234\t2\t5\t1\n\n2\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
    GlobalData::LoadLevelData();
    ASSERT_TRUE(GlobalData::DataLoaded);
    EXPECT_EQ(GlobalData::LevelSetting1[7], (std::vector<int>{0, 20, 800, 1600, 2400, 5}));
    EXPECT_EQ(GlobalData::LevelSetting2[1], (std::vector<int>{12, 0, 3, 0, 0, 987, 2, 5, 1}));
    EXPECT_EQ(GlobalData::LevelSetting2.size(), 2u);

    // A second load without an unload must ignore the changed file: still seven rows, and level 1
    // keeps its limit of 10 instead of 99.
    Write("LevelSetting1", "1\t1\t99\t0\t0\t0\t3\n");
    GlobalData::LoadLevelData();
    EXPECT_EQ(GlobalData::LevelSetting1.size(), 7u);
    EXPECT_EQ(GlobalData::LevelSetting1[1][1], 10);
}

// A row that would break its level (no end, a count past 0, an overflow) is clamped and logged.
TEST_F(GlobalDataTest, OutOfRangeLimitsAndCountsAreClampedAndLogged) {
    struct Case {
        const char* limitLine;      // a LevelSetting1 line
        const char* objectiveLine;  // a LevelSetting2 line
        std::vector<int> limitRow;
        std::vector<int> objectiveRow;
        const char* logged;
    };
    // A limit type that is not a number is reported as -1 and treated as moves. Counts are held to
    // 0..999, but the score column is only scaled, so -1000 becomes -800 and stays negative.
    const Case cases[] = {
        {"1\t0\t-5\t0\t0\t0\t4", "1\t1\t0\t0\t0\t0\t0\t0\t0\t0", {0, 0, 0, 0, 0, 4}, {1, 0, 0, 0, 0, 0, 0, 0, 0},
         "LevelSetting1 line 1: limit of -5 is out of range 0..999; read as 0"},
        {"1\t1\t2147483647\t0\t0\t0\t4", "1\t1\t0\t0\t0\t0\t0\t0\t0\t0", {1, 999, 0, 0, 0, 4},
         {1, 0, 0, 0, 0, 0, 0, 0, 0}, "limit of 2147483647 is out of range 0..999; read as 999"},
        {"1\tx\t20\t0\t0\t0\t4", "1\t1\t0\t0\t0\t0\t0\t0\t0\t0", {0, 20, 0, 0, 0, 4}, {1, 0, 0, 0, 0, 0, 0, 0, 0},
         "LevelSetting1 line 1: limit type -1 is neither 0 (moves) nor 1 (seconds); read as moves"},
        {"1\t2\t20\t0\t0\t0\t4", "1\t1\t0\t0\t0\t0\t0\t0\t0\t0", {0, 20, 0, 0, 0, 4}, {1, 0, 0, 0, 0, 0, 0, 0, 0},
         "limit type 2 is neither"},
        {"1\t0\t20\t0\t0\t0\t0", "1\t1\t0\t0\t0\t0\t0\t0\t0\t0", {0, 20, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 0},
         "number of colours of 0 is out of range 1..5; read as 1"},
        {"1\t0\t20\t0\t0\t0\t4", "1\t-3\t0\t0\t0\t0\t-1000\t0\t2147483647\t0", {0, 20, 0, 0, 0, 4},
         {0, 0, 0, 0, 0, -800, 0, 999, 0}, "LevelSetting2 line 1: egg objective of 2147483647 is out of range 0..999"},
        {"1\t0\t20\t0\t0\t0\t4", "1\t-3\t0\t0\t0\t0\t0\t0\t0\t0", {0, 20, 0, 0, 0, 4}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
         "LevelSetting2 line 1: blue objective of -3 is out of range 0..999; read as 0"},
    };
    for (const auto& c : cases) {
        // Unloading makes the load below read the new files, and clearing the log keeps a message
        // from an earlier row from satisfying this one.
        GlobalData::UnloadLevelData();
        Log::Clear();
        Write("LevelSetting1", c.limitLine);
        Write("LevelSetting2", c.objectiveLine);
        GlobalData::LoadLevelData();
        EXPECT_EQ(GlobalData::LevelSetting1[1], c.limitRow) << c.limitLine;
        EXPECT_EQ(GlobalData::LevelSetting2[1], c.objectiveRow) << c.objectiveLine;
        EXPECT_TRUE(Log::Contains(c.logged)) << c.logged;
    }
}

TEST_F(GlobalDataTest, ManyBadRowsLogTheFirstFewAndThenTheirCount) {
    std::string limits, objectives;
    for (int i = 1; i <= 1000; ++i) {
        // Each row has two bad values, the type 7 and the limit -1, so 1000 rows give 2000 in all.
        limits += std::to_string(i) + "\t7\t-1\t0\t0\t0\t4\n";
        objectives += std::to_string(i) + "\t0\t0\t0\t0\t0\t0\t0\t0\t0\n";
    }
    Write("LevelSetting1", limits);
    Write("LevelSetting2", objectives);
    GlobalData::LoadLevelData();
    EXPECT_EQ(GlobalData::LevelSetting1[1000], (std::vector<int>{0, 0, 0, 0, 0, 4}));
    // Five messages are written out and one more sums up the rest: 2000 - 5 = 1995.
    EXPECT_LE(Log::Lines().size(), 6u);
    EXPECT_TRUE(Log::Contains("LevelSetting1: values out of range: 2000 in all, the last 1995 not logged one by one"));
}

TEST_F(GlobalDataTest, ALevelWithoutARowIsRefusedByName) {
    // Level 2 has limits but no objectives; a level exists only if both tables have a row for it.
    Write("LevelSetting1", "1\t0\t10\t100\t200\t300\t4\n2\t0\t10\t100\t200\t300\t4\n");
    Write("LevelSetting2", "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
    GlobalData::LoadLevelData();
    EXPECT_TRUE(GlobalData::HasLevel(1));
    EXPECT_FALSE(GlobalData::HasLevel(2));
    EXPECT_TRUE(Log::Contains("Level 2 has no row in LevelSetting2"));
    EXPECT_EQ(GlobalData::GetLimitRow(121), nullptr);
    EXPECT_TRUE(Log::Contains("Level 121 has no row in LevelSetting1"));
}

TEST_F(GlobalDataTest, MissingTablesAreReported) {
    GlobalData::LoadLevelData();
    // Loading counts as done even when there was nothing to read.
    EXPECT_TRUE(GlobalData::DataLoaded);
    EXPECT_TRUE(Log::Contains("The level settings table LevelSetting1 is missing"));
    EXPECT_FALSE(GlobalData::HasLevel(1));
}

TEST_F(GlobalDataTest, CurrentLevelStartsAt29) {
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 29);
    GlobalData::SetCurrentLevel(4);
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 4);
    // The current level is static and would carry over into later tests, so the starting value is
    // put back.
    GlobalData::SetCurrentLevel(29);
}
