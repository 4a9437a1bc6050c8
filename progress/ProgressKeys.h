#pragma once

#include <string>

// The keys of everything the game remembers between runs. A per-level key is its prefix followed
// by the level number, without padding: LevelStar(7) is "LevelStar-7".
class ProgressKeys {
public:
    static constexpr const char* LEVEL_HIGH_SCORE = "LevelHighScore-";  // int, default 0
    static constexpr const char* LEVEL_STAR = "LevelStar-";             // int 0..3, default 0
    static constexpr const char* LEVEL_UNLOCKED = "LevelUnlocked-";     // bool, default false
    static constexpr const char* RATED = "Rated";                       // bool, default false
    static constexpr const char* AUDIO_ENABLE = "AudioEnable";          // bool, default true
    static constexpr const char* LAST_VISITED_LEVEL = "LastVisitedLevel";  // int, never read
    static constexpr const char* HINT_ENABLED = "HintEnabled";          // bool, default true
    static constexpr const char* FIRST_LEVEL_GUIDE_SEEN = "FirstLevelGuideSeen";  // bool, default false
    static constexpr const char* CARD_SEEN = "CardSeen-";  // bool, default false: "CardSeen-Ice"
    static constexpr const char* ENDING_SEEN = "EndingSeen";  // bool, default false

    static std::string LevelHighScore(int level) { return LEVEL_HIGH_SCORE + std::to_string(level); }
    static std::string LevelStar(int level) { return LEVEL_STAR + std::to_string(level); }
    static std::string LevelUnlocked(int level) { return LEVEL_UNLOCKED + std::to_string(level); }
    static std::string CardSeen(const std::string& thing) { return CARD_SEEN + thing; }
};
