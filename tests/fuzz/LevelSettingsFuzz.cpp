#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzGame.h"
#include "play/GameStat.h"
#include "play/GlobalData.h"
#include "play/LevelStartCheck.h"

namespace {
bool Within(int value, int low, int high) { return value >= low && value <= high; }
}

// The input is LevelSetting1, a NUL byte, then LevelSetting2. Loaded as the game scene loads them,
// any text gives rows in range, and level 1, unless refused, has an end: its limit runs out.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame::Start();
    std::string_view text = FuzzGame::Text(data, size);
    std::size_t split = std::min(text.find('\0'), text.size());
    FuzzGame::WriteResource("LevelSetting1", text.substr(0, split));
    FuzzGame::WriteResource("LevelSetting2", split < text.size() ? text.substr(split + 1) : std::string_view());
    GlobalData::UnloadLevelData();
    FuzzGame::OpenGameScene(1, 3);

    for (const auto& [level, row] : GlobalData::LevelSetting1) {
        if (row.size() != 6) FuzzGame::Fail("a limit row is not 6 values");
        if (row[0] != GameStat::LIMIT_MOVES && row[0] != GameStat::LIMIT_SECONDS) FuzzGame::Fail("an unknown limit type");
        if (!Within(row[1], 0, GlobalData::MAX_LIMIT)) FuzzGame::Fail("a limit out of range");
        if (!Within(row[5], 1, GlobalData::MAX_COLORS)) FuzzGame::Fail("a number of colours out of range");
    }
    for (const auto& [level, row] : GlobalData::LevelSetting2) {
        if (row.size() != std::size_t(GameStat::RESOURCE_COUNT)) FuzzGame::Fail("an objective row is not 9 values");
        for (int id = 0; id < GameStat::RESOURCE_COUNT; ++id)
            if (id != GameStat::MonsterType::SCORE && !Within(row[std::size_t(id)], 0, GlobalData::MAX_OBJECTIVE_COUNT))
                FuzzGame::Fail("an objective count out of range");
    }

    GameStat* stat = FuzzGame::Stat();
    if (!LevelStartCheck::WhyNot(1).empty()) return 0;
    if (!stat) FuzzGame::Fail("level 1 started without its account");
    // Frame by frame on a time level, move by move otherwise: the count must reach 0.
    const int mostSteps = (GlobalData::MAX_LIMIT + GameStat::SECONDS_BONUS + 1) * GameStat::FRAMES_PER_SECOND;
    int steps = 0;
    while (stat->GetLimitCount() > 0 && steps++ < mostSteps) stat->ReduceLimit(false);
    if (stat->GetLimitCount() > 0) FuzzGame::Fail("the level never ends");
    return 0;
}
