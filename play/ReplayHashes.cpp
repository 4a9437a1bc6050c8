/*
 * Hashes a level's data and a board into the text that ReplayRecorder saves and ReplayPlayer
 * compares. Both functions feed an Fnv in a fixed order, so changing that order or what is added
 * makes earlier recordings stop matching.
 */
#include "play/ReplayHashes.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "board/MapController.h"
#include "board/MonsterController.h"
#include "engine/core/Resources.h"
#include "play/GlobalData.h"

namespace {
// FNV-1a: small, and the same on every platform.
class Fnv {
public:
    void Add(std::string_view bytes) {
        for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ull;
    }
    // The comma keeps neighbours apart: without it, 1 then 23 and 12 then 3 would hash alike.
    void Add(int value) { Add(std::to_string(value) + ","); }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
        return text;
    }

private:
    std::uint64_t hash = 0xcbf29ce484222325ull;
};
}

std::optional<std::string> ReplayHashes::LevelData(int level) {
    GlobalData::LoadLevelData();
    auto map = Resources::LoadText("MapData/LevelData-" + std::to_string(level));
    // Checked before the loop below, which dereferences both rows.
    if (!map || !GlobalData::HasLevel(level)) return std::nullopt;
    Fnv fnv;
    fnv.Add(*map);
    for (const std::vector<int>* row : {GlobalData::GetLimitRow(level), GlobalData::GetObjectiveRow(level)}) {
        fnv.Add("|");
        for (int value : *row) fnv.Add(value);
    }
    return fnv.Hex();
}

std::string ReplayHashes::Board(const MapController& map) {
    Fnv fnv;
    for (const auto& row : map.MonsterArray)
        for (const auto& cell : row) {
            const MonsterController* piece = cell;
            // An empty cell still adds two zeros, so moving a piece changes the bytes hashed.
            fnv.Add(piece ? piece->ObjectID() : 0);
            fnv.Add(piece ? piece->ObjectColor() : 0);
        }
    return fnv.Hex();
}
