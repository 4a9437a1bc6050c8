#pragma once

#include <map>
#include <vector>

// Process-wide play state that outlives a scene change, and the two level settings tables.
class GlobalData {
public:
    // Limit row per level: limit type, limit amount, three star scores, number of colours.
    static std::map<int, std::vector<int>> LevelSetting1;
    // Objective row per level: one required count per GameStat::MonsterType id.
    static std::map<int, std::vector<int>> LevelSetting2;
    static bool DataLoaded;
    // Restart and next-level actions since the last interstitial was requested.
    static int COUNT_NUMBER_SHOW_INTERSTITIAL;
    static constexpr float SCORE_REQUIRED_MULTIPLIER_PERCENT = 0.8f;
    // What a row may hold; a value outside is logged and clamped when the table is read.
    static constexpr int MAX_LIMIT = 999;  // moves or seconds, as written in the table
    static constexpr int MAX_COLORS = 5;
    static constexpr int MAX_OBJECTIVE_COUNT = 999;  // pieces of one kind; the score objective is free

    // Loads both tables once per run; later calls do nothing.
    static void LoadLevelData();
    static int GetCurrentLevel();
    static void SetCurrentLevel(int lvl);

    // The level's rows, or null (and a log line naming the level) when a table has none.
    static const std::vector<int>* GetLimitRow(int level);
    static const std::vector<int>* GetObjectiveRow(int level);
    // Whether both tables have a row for the level; logs the refusal when not.
    static bool HasLevel(int level);

    // Score columns are scaled in single precision and truncated toward zero.
    static int ScaleScore(int value);
    // Forgets the tables so the next LoadLevelData reads them again (tests).
    static void UnloadLevelData();

private:
    static int Level;
};
