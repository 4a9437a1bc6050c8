#pragma once

#include <array>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

// The running account of one level: what it requires, what has been collected (the score among
// it), how much of the limit is left and the star thresholds.
class GameStat : public Component {
public:
    // Resource ids of every objective and counter; 0..4 are also the monster colours.
    struct MonsterType {
        static constexpr int BLUE = 0;
        static constexpr int GREEN = 1;
        static constexpr int PURPLE = 2;
        static constexpr int RED = 3;
        static constexpr int YELLOW = 4;
        static constexpr int SCORE = 5;
        static constexpr int CRYSTAL = 6;
        static constexpr int EGG = 7;
        static constexpr int CANDY = 8;
    };
    static constexpr int RESOURCE_COUNT = 9;
    static constexpr int LIMIT_MOVES = 0;
    static constexpr int LIMIT_SECONDS = 1;
    static constexpr int FRAMES_PER_SECOND = 60;
    static constexpr int MOVES_BONUS = 6;
    static constexpr int SECONDS_BONUS = 15;

    static Ref<GameStat> Instance;

    void SetObjective(const std::vector<int>& data);
    void SetLimit(const std::vector<int>& data);
    // A time level gives `percent` of its seconds (100: as written). The seconds added are marked,
    // so that DropAddedSeconds can take them back before the rest turns into finish stars.
    void StretchTime(int percent);
    // `seconds` given as `percent` of themselves, as StretchTime gives them.
    static long long Stretched(long long seconds, int percent) { return seconds + seconds * (percent - 100) / 100; }
    void DropAddedSeconds();
    int GetAddedSeconds() const { return AddedSeconds; }
    // One step of the limit; true when LimitCount went down.
    bool ReduceLimit(bool wholeSec);
    // A collected piece counts for the objectives from the moment it sets off for its counter, so
    // that how long it flies never decides a level; the counter shows it when it lands.
    void Launch(int id);
    void Land(int id);
    bool IsCompleted() const;
    // How much of what the objectives ask was collected, 0 to 1: each objective's share, capped at
    // all of it, averaged over the objectives (1 when there are none).
    float Progress() const;
    void AddResource(int id, int num);
    bool DoNeedResource(int id) const;
    int GetLimitType() const { return LimitType; }
    int GetLimitCount() const { return LimitCount; }
    int GetResource(int id) const;
    int GetObjectiveResource(int id) const;
    // rank 1, 2 or 3.
    int GetStarReq(int rank) const;

protected:
    void OnEnable() override;

private:
    static bool ValidId(int id);

    std::array<int, RESOURCE_COUNT> VictimCount{};
    std::array<int, RESOURCE_COUNT> InFlight{};
    std::array<int, RESOURCE_COUNT> ObjectiveCount{};
    int LimitType = 0;
    int LimitCount = 0;
    int TimeLimitCounter = 0;
    int AddedSeconds = 0;
    std::array<int, 3> StarTarget{};
};
