#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BotPlayer.h"
#include "LevelReport.h"

// Seeded attempts of many levels, shared out over worker processes, each running the real game
// headless in its own memory.
class LevelSweep {
public:
    struct Settings {
        std::vector<int> levels;
        std::vector<BotPlayer::Policy> policies;
        int attempts = 200;
        std::optional<float> thinkSeconds;  // the policies' own pace when not given
        std::uint32_t seed = 1;
        int jobs = 1;
        std::optional<std::string> assets;
    };
    struct Totals {
        long attempts = 0;
        std::int64_t frames = 0;
        double seconds = 0;  // wall clock of the whole sweep
        double cpuSeconds = 0;  // the workers' time on the processor
    };

    // The game's seed of one attempt: the same for every policy, so they meet the same boards.
    static std::uint32_t AttemptSeed(std::uint32_t base, int level, int attempt);

    // Sets the game up headless in this process, keeping its progress file under `dataDir`.
    static void StartGame(const std::optional<std::string>& assets, const std::string& dataDir);
    // One attempt of a level in this process's game.
    static BotPlayer::Attempt PlayAttempt(int level, BotPlayer::Policy policy, std::optional<float> thinkSeconds,
                                          std::uint32_t seed);

    // Runs every attempt; false when a worker could not be started or failed.
    static bool Run(const Settings& settings, LevelReport& report, Totals& totals, std::string& error);
};
