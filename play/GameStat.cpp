/*
 * Keeps one level's account: SetObjective and SetLimit fill in the goals, the limit and the star
 * scores, then play counts collected pieces up and the limit down. A piece passes from InFlight to
 * VictimCount through Launch and Land, and IsCompleted looks at the sum of both. Other code
 * reaches the account through Instance, which OnEnable sets. A resource id out of range is logged,
 * and the call then does nothing or answers 0 or false.
 */
#include "GameStat.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"

Ref<GameStat> GameStat::Instance;

namespace {
// Counts stop at the ends of int instead of wrapping: no value in a table can make them overflow.
int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
}

void GameStat::OnEnable() {
    Instance = this;
    VictimCount.fill(0);
    ObjectiveCount.fill(0);
    StarTarget.fill(0);
    TimeLimitCounter = 0;
}

bool GameStat::ValidId(int id) {
    if (id >= 0 && id < RESOURCE_COUNT) return true;
    Log::Warning("No resource with id " + std::to_string(id));
    return false;
}

void GameStat::SetObjective(const std::vector<int>& data) {
    if (data.size() != ObjectiveCount.size())
        Log::Warning("An objective row of " + std::to_string(data.size()) + " counts; missing ones are 0");
    ObjectiveCount.fill(0);
    for (std::size_t i = 0; i < data.size() && i < ObjectiveCount.size(); ++i) ObjectiveCount[i] = data[i];
}

// A row holds the type, the limit and three star scores. {0, 20, 1000, 2000, 3000} gives 20 + 6 =
// 26 moves, 25 after the ReduceLimit below, and the scores for ranks 1 to 3. A row that is too
// short changes nothing.
void GameStat::SetLimit(const std::vector<int>& data) {
    if (data.size() < 5) {
        Log::Error("A limit row needs at least 5 values, got " + std::to_string(data.size()));
        return;
    }
    LimitType = data[0];
    if (LimitType == LIMIT_SECONDS) LimitCount = SaturatingAdd(data[1], SECONDS_BONUS);
    if (LimitType == LIMIT_MOVES) LimitCount = SaturatingAdd(data[1], MOVES_BONUS);
    for (int k = 0; k < 3; ++k) StarTarget[std::size_t(k)] = data[std::size_t(k) + 2];
    // On a moves level this takes the first move; on a time level the first second is a frame short.
    ReduceLimit(false);
}

void GameStat::StretchTime(int percent) {
    if (LimitType != LIMIT_SECONDS || percent <= 100) return;
    // A row of 60 seconds is 75 with the bonus; at 150 percent 75 * 50 / 100 = 37 are added, which
    // makes 112.
    AddedSeconds = int(Stretched(LimitCount, percent) - LimitCount);
    LimitCount = SaturatingAdd(LimitCount, AddedSeconds);
}

void GameStat::DropAddedSeconds() {
    // With 37 added, 50 seconds left become 13, and 30 left become 0 rather than -7. Clearing
    // AddedSeconds makes a second call take nothing.
    LimitCount = std::max(0, SaturatingAdd(LimitCount, -AddedSeconds));
    AddedSeconds = 0;
}

bool GameStat::ReduceLimit(bool wholeSec) {
    if (LimitType == LIMIT_SECONDS) {
        if (wholeSec) {
            LimitCount = SaturatingAdd(LimitCount, -1);
            return true;
        }
        // Called once a frame, so the 60th call takes the second.
        if (++TimeLimitCounter < FRAMES_PER_SECOND) return false;
        TimeLimitCounter = 0;
        LimitCount = SaturatingAdd(LimitCount, -1);
        return true;
    }
    if (LimitType == LIMIT_MOVES) {
        LimitCount = SaturatingAdd(LimitCount, -1);
        return true;
    }
    return false;
}

void GameStat::Launch(int id) {
    if (ValidId(id)) InFlight[std::size_t(id)] = SaturatingAdd(InFlight[std::size_t(id)], 1);
}

void GameStat::Land(int id) {
    if (!ValidId(id)) return;
    // The piece moves from one count to the other, so landing does not change the sum IsCompleted
    // tests. The floor of 0 covers a Land without a Launch.
    InFlight[std::size_t(id)] = std::max(0, InFlight[std::size_t(id)] - 1);
    AddResource(id, 1);
}

bool GameStat::IsCompleted() const {
    for (std::size_t id = 0; id < VictimCount.size(); ++id)
        if (SaturatingAdd(VictimCount[id], InFlight[id]) < ObjectiveCount[id]) return false;
    return true;
}

float GameStat::Progress() const {
    float sum = 0;
    int objectives = 0;
    for (std::size_t id = 0; id < VictimCount.size(); ++id) {
        if (ObjectiveCount[id] <= 0) continue;
        ++objectives;
        // The cap keeps a surplus in one goal from making up for another: 30 of 10 and 0 of 10
        // average 0.5. Pieces in flight are not counted.
        sum += std::min(1.0f, float(VictimCount[id]) / float(ObjectiveCount[id]));
    }
    return objectives ? sum / float(objectives) : 1.0f;
}

void GameStat::AddResource(int id, int num) {
    if (ValidId(id)) VictimCount[std::size_t(id)] = SaturatingAdd(VictimCount[std::size_t(id)], num);
}

bool GameStat::DoNeedResource(int id) const { return ValidId(id) && ObjectiveCount[std::size_t(id)] > 0; }

int GameStat::GetResource(int id) const { return ValidId(id) ? VictimCount[std::size_t(id)] : 0; }

int GameStat::GetObjectiveResource(int id) const { return ValidId(id) ? ObjectiveCount[std::size_t(id)] : 0; }

int GameStat::GetStarReq(int rank) const {
    if (rank < 1 || rank > 3) {
        Log::Warning("No star rank " + std::to_string(rank));
        return 0;
    }
    return StarTarget[std::size_t(rank - 1)];
}
