#include "GlobalData.h"

#include <string>

#include "board/MyUtilities.h"
#include "engine/core/Log.h"

std::map<int, std::vector<int>> GlobalData::LevelSetting1;
std::map<int, std::vector<int>> GlobalData::LevelSetting2;
bool GlobalData::DataLoaded = false;
int GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 0;
int GlobalData::Level = 29;

namespace {
const std::vector<int>* FindRow(const std::map<int, std::vector<int>>& table, const char* tableName, int level) {
    auto it = table.find(level);
    if (it != table.end()) return &it->second;
    Log::Error("Level " + std::to_string(level) + " has no row in " + tableName);
    return nullptr;
}

std::vector<std::vector<int>> ReadTable(const char* name, int columns) {
    bool found = false;
    auto grid = MyUtilities::ParseFile(name, columns, &found);
    if (!found) Log::Error(std::string("The level settings table ") + name + " is missing");
    return grid;
}
}

int GlobalData::ScaleScore(int value) { return int(float(value) * SCORE_REQUIRED_MULTIPLIER_PERCENT); }

void GlobalData::LoadLevelData() {
    if (DataLoaded) return;
    // ParseFile gives every line exactly the requested number of columns.
    auto limits = ReadTable("LevelSetting1", 7);
    for (std::size_t i = 0; i < limits.size(); ++i) {
        const auto& c = limits[i];
        LevelSetting1[int(i) + 1] = {c[1], c[2], ScaleScore(c[3]), ScaleScore(c[4]), ScaleScore(c[5]), c[6]};
    }
    auto objectives = ReadTable("LevelSetting2", 10);
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        const auto& c = objectives[i];
        LevelSetting2[int(i) + 1] = {c[1], c[2], c[3], c[4], c[5], ScaleScore(c[6]), c[7], c[8], c[9]};
    }
    DataLoaded = true;
}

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
    bool limit = GetLimitRow(level) != nullptr;
    bool objective = GetObjectiveRow(level) != nullptr;
    return limit && objective;
}
