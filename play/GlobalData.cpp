/*
 * Reads the two level settings tables, corrects cells that are out of range, and keeps the rest as
 * rows in two static maps keyed by level number, counted from 1. ReadTable hands over raw cells,
 * the check functions change them in place, and LoadLevelData then copies them into the maps
 * without column 0. Lookups do not load anything, so LoadLevelData has to run first; before that a
 * lookup logs an error and gives null.
 */
#include "GlobalData.h"

#include <string>

#include "board/MyUtilities.h"
#include "GameStat.h"
#include "engine/core/LogBudget.h"

std::map<int, std::vector<int>> GlobalData::LevelSetting1;
std::map<int, std::vector<int>> GlobalData::LevelSetting2;
bool GlobalData::DataLoaded = false;
int GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 0;
int GlobalData::Level = 29;

namespace {
const std::vector<int>* FindRow(const std::map<int, std::vector<int>>& table, const char* tableName, int level) {
    // Indexing the map with [] would insert an empty row for an unknown level, and the next lookup
    // would then succeed with nothing in it.
    auto it = table.find(level);
    if (it != table.end()) return &it->second;
    Log::Error("Level " + std::to_string(level) + " has no row in " + tableName);
    return nullptr;
}

std::vector<std::vector<int>> ReadTable(const char* name, int columns) {
    bool found = false;
    auto grid = MyUtilities::ParseFile(name, columns, &found);
    // A missing table is only logged; loading goes on with whatever rows the grid holds.
    if (!found) Log::Error(std::string("The level settings table ") + name + " is missing");
    return grid;
}

// Both bounds are allowed values and the cell is changed in place: with 0..999, 1200 becomes 999
// and -3 becomes 0.
void Clamp(int& value, int low, int high, const char* table, int level, const char* what, LogBudget& log) {
    if (value >= low && value <= high) return;
    int clamped = value < low ? low : high;
    log.Warning([&] {
        return std::string(table) + " line " + std::to_string(level) + ": " + what + " of " + std::to_string(value) +
               " is out of range " + std::to_string(low) + ".." + std::to_string(high) + "; read as " +
               std::to_string(clamped);
    });
    value = clamped;
}

// A limit type the game does not know would make a level without an end; it is read as moves. A
// limit or a count out of range is clamped, so a count never runs past 0 and never overflows.
void CheckLimitRow(std::vector<int>& cells, int level, LogBudget& log) {
    // A reference, so the correction below lands in the row that LoadLevelData copies afterwards.
    int& type = cells[1];
    if (type != GameStat::LIMIT_MOVES && type != GameStat::LIMIT_SECONDS) {
        log.Warning([&] {
            return "LevelSetting1 line " + std::to_string(level) + ": limit type " + std::to_string(type) +
                   " is neither 0 (moves) nor 1 (seconds); read as moves";
        });
        type = GameStat::LIMIT_MOVES;
    }
    Clamp(cells[2], 0, GlobalData::MAX_LIMIT, "LevelSetting1", level, "limit", log);
    Clamp(cells[6], 1, GlobalData::MAX_COLORS, "LevelSetting1", level, "number of colours", log);
}

void CheckObjectiveRow(std::vector<int>& cells, int level, LogBudget& log) {
    static constexpr const char* NAMES[GameStat::RESOURCE_COUNT] = {
        "blue objective", "green objective", "purple objective", "red objective",  "yellow objective",
        "score objective", "mineral objective", "egg objective", "ice block objective"};
    // Column 0 holds no objective, so id 0 is checked in cells[1]. NAMES must stay in id order, or
    // a warning names the wrong objective. The score is skipped because it may exceed the piece
    // limit.
    for (int id = 0; id < GameStat::RESOURCE_COUNT; ++id)
        if (id != GameStat::MonsterType::SCORE)
            Clamp(cells[std::size_t(id + 1)], 0, GlobalData::MAX_OBJECTIVE_COUNT, "LevelSetting2", level,
                  NAMES[id], log);
}
}

// 999 gives about 799.2 and so 799.
int GlobalData::ScaleScore(int value) { return int(float(value) * SCORE_REQUIRED_MULTIPLIER_PERCENT); }

void GlobalData::LoadLevelData() {
    if (DataLoaded) return;
    // ParseFile gives every line exactly the requested number of columns.
    auto limits = ReadTable("LevelSetting1", 7);
    LogBudget badLimits("LevelSetting1: values out of range");
    for (std::size_t i = 0; i < limits.size(); ++i) {
        auto& c = limits[i];
        CheckLimitRow(c, int(i) + 1, badLimits);
        // The level is the line's position, not a cell, so inserting a line renumbers every level
        // after it. Stored indexes are one lower than the columns: type at 0, limit at 1, star
        // scores at 2 to 4, colours at 5.
        LevelSetting1[int(i) + 1] = {c[1], c[2], ScaleScore(c[3]), ScaleScore(c[4]), ScaleScore(c[5]), c[6]};
    }
    badLimits.Finish();
    auto objectives = ReadTable("LevelSetting2", 10);
    LogBudget badObjectives("LevelSetting2: values out of range");
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        auto& c = objectives[i];
        CheckObjectiveRow(c, int(i) + 1, badObjectives);
        // Without column 0, a row's index equals the objective's id. Only the score is scaled; the
        // others are piece counts.
        LevelSetting2[int(i) + 1] = {c[1], c[2], c[3], c[4], c[5], ScaleScore(c[6]), c[7], c[8], c[9]};
    }
    badObjectives.Finish();
    DataLoaded = true;
}

// Pointers given out earlier by GetLimitRow and GetObjectiveRow dangle after this.
void GlobalData::UnloadLevelData() {
    LevelSetting1.clear();
    LevelSetting2.clear();
    DataLoaded = false;
}

int GlobalData::GetCurrentLevel() { return Level; }
void GlobalData::SetCurrentLevel(int lvl) { Level = lvl; }

const std::vector<int>* GlobalData::GetLimitRow(int level) { return FindRow(LevelSetting1, "LevelSetting1", level); }
const std::vector<int>* GlobalData::GetObjectiveRow(int level) { return FindRow(LevelSetting2, "LevelSetting2", level); }

bool GlobalData::HasLevel(int level) {
    // Both lookups run before the results are combined, so a level absent from both tables is
    // logged for each.
    bool limit = GetLimitRow(level) != nullptr;
    bool objective = GetObjectiveRow(level) != nullptr;
    return limit && objective;
}
