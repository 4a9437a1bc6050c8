/*
 * Finds out which things a level's data holds and which level is the first to hold each. Of
 * answers from a cache shared by the whole run, which Read fills one level at a time from the map
 * and the two settings rows. FirstLevelWith asks Of about levels from 1 upward, and BroughtBy
 * keeps the things whose first level is the one asked about.
 */
#include "play/Novelties.h"

#include <algorithm>
#include <map>

#include "board/MapController.h"
#include "board/MyUtilities.h"
#include "play/GameStat.h"
#include "play/GlobalData.h"

namespace {
using Thing = Novelties::Thing;

// Read once per run: the cards ask about every level before the one being played.
std::map<int, std::vector<Thing>>& Known() {
    static std::map<int, std::vector<Thing>> known;
    return known;
}

// The test is a plain function pointer, so the lambdas passed in cannot capture anything.
bool Holds(const std::vector<std::vector<int>>& map, bool (*test)(int)) {
    for (const auto& row : map)
        if (std::any_of(row.begin(), row.end(), test)) return true;
    return false;
}

std::vector<Thing> Read(int level) {
    std::vector<Thing> things;
    bool found = false;
    const auto map = MyUtilities::ParseFile("MapData/LevelData-" + std::to_string(level), MapController::MAP_WIDTH, &found);
    // Count is asked first because indexing a map with a missing key would insert an empty row for
    // that level.
    const std::vector<int>* limits = GlobalData::LevelSetting1.count(level) ? &GlobalData::LevelSetting1[level] : nullptr;
    const std::vector<int>* objectives = GlobalData::LevelSetting2.count(level) ? &GlobalData::LevelSetting2[level] : nullptr;
    // A level lacking its map or either row holds nothing; Of caches that empty list like any
    // other.
    if (!found || !limits || !objectives) return things;
    for (Thing thing : Novelties::ON_LEVELS) {
        bool has = false;
        switch (thing) {
        case Thing::Blocked:
            has = Holds(map, [](int code) { return code == MapController::CODE_BLOCKED; });
            break;
        case Thing::Water: has = Holds(map, [](int code) { return code == MapController::CODE_WATER; }); break;
        case Thing::Ice: has = Holds(map, [](int code) { return code == MapController::CODE_ICE; }); break;
        // Integer division takes in the codes 30 to 49: 34 / 10 is 3 and 47 / 10 is 4.
        case Thing::Minerals: has = Holds(map, [](int code) { return code / 10 == 3 || code / 10 == 4; }); break;
        case Thing::Eggs:
            has = objectives->size() > std::size_t(GameStat::MonsterType::EGG) &&
                  (*objectives)[std::size_t(GameStat::MonsterType::EGG)] > 0;
            break;
        case Thing::Clock: has = !limits->empty() && (*limits)[0] == GameStat::LIMIT_SECONDS; break;
        case Thing::FiveColours: has = limits->size() > 5 && (*limits)[5] >= GlobalData::MAX_COLORS; break;
        default: break;
        }
        if (has) things.push_back(thing);
    }
    return things;
}
}

std::vector<Thing> Novelties::Of(int level) {
    // Tables read again (a test's own level data) are new data.
    if (!GlobalData::DataLoaded) Forget();
    // Read looks rows up in the tables directly, so they have to be loaded before it runs.
    GlobalData::LoadLevelData();
    auto& known = Known();
    auto at = known.find(level);
    if (at == known.end()) at = known.emplace(level, Read(level)).first;
    return at->second;
}

// If levels 3 and 5 are the first two with ice, ice is brought by 3 and not by 5. A level above
// LAST_LEVEL brings nothing, as the search stops there.
std::vector<Thing> Novelties::BroughtBy(int level) {
    std::vector<Thing> brought;
    for (Thing thing : Of(level))
        if (FirstLevelWith(thing) == level) brought.push_back(thing);
    return brought;
}

int Novelties::FirstLevelWith(Thing thing) {
    // Of never lists these two, so searching for them would read every level for nothing.
    if (thing == Thing::Bomb || thing == Thing::Blitz) return 0;
    for (int level = 1; level <= LAST_LEVEL; ++level) {
        const std::vector<Thing> things = Of(level);
        if (std::find(things.begin(), things.end(), thing) != things.end()) return level;
    }
    return 0;
}

const char* Novelties::Name(Thing thing) {
    switch (thing) {
    case Thing::Blocked: return "Blocked";
    case Thing::Water: return "Water";
    case Thing::Ice: return "Ice";
    case Thing::Minerals: return "Minerals";
    case Thing::Eggs: return "Eggs";
    case Thing::Clock: return "Clock";
    case Thing::FiveColours: return "FiveColours";
    case Thing::Bomb: return "Bomb";
    case Thing::Blitz: return "Blitz";
    }
    return "";
}

void Novelties::Forget() { Known().clear(); }
