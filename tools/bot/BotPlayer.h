#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/ChainSearch.h"
#include "engine/core/Random.h"

class GameSceneController;
class GameplayController;
class MapController;

// Plays the live game scene as a player would: it waits for the board to take input, thinks,
// picks a chain with the chain search and drags it across the cells with the pointer, one cell
// per frame. Everything else is the game's own rules, timing and randomness.
class BotPlayer {
public:
    // Greedy takes the chain worth most, random any three linked pieces, human one of the good
    // chains at random, the better ones more often, at a pace of its own.
    enum class Policy { Greedy, Random, Human };
    static const char* PolicyName(Policy policy);
    static bool ParsePolicy(const std::string& name, Policy& policy);

    // A pause before each move on a time level, where the clock runs while the board waits;
    // moves levels have no clock, so the bot does not wait there.
    static constexpr float DEFAULT_THINK_SECONDS = 2.0f;
    // The human-like player's pace is drawn for each attempt from this range, unless one is given.
    static constexpr float HUMAN_PACE_MIN = 1.5f;
    static constexpr float HUMAN_PACE_MAX = 3.5f;
    // It weighs the best chains it sees by exp(value / TEMPERATURE): a chain one needed monster
    // (10) worse than another is picked e² (7.4) times less often.
    static constexpr int HUMAN_CHOICES = 12;
    static constexpr double HUMAN_TEMPERATURE = 5;
    // The temperature the human-like players of this process use (the bot's --temperature).
    static inline double humanTemperature = HUMAN_TEMPERATURE;
    // Ten minutes of game time: an attempt that has not ended by then is stuck.
    static constexpr int MAX_FRAMES = 60 * 60 * 10;

    struct Attempt {
        bool ended = false;
        bool won = false;
        int stars = 0;  // as the victory popup saves them: 0 below the one-star score
        int score = 0;  // the final score, finish stars included
        int leftAtEnd = 0;  // moves or seconds left when the level was decided
        int limitType = 0;
        int moves = 0;
        int rerolls = 0;
        std::int64_t frames = 0;
        int warnings = 0;  // warning and error lines the game logged
        int errors = 0;  // of which errors
        std::string firstWarning;
    };

    // `thinkSeconds` before each move on time levels; without it the policy's own pace.
    BotPlayer(Policy policy, std::optional<float> thinkSeconds, std::uint32_t seed);

    // Plays the level of the live game scene to its end and on until its popup shows.
    Attempt PlayToEnd(int maxFrames = MAX_FRAMES);
    // Runs frames until the board takes input or the level has ended; false when it has ended,
    // the scene is gone, or `maxFrames` ran out.
    bool WaitForTurn(int maxFrames);
    // Thinks and drags one chain. False when there is no board or no chain to draw.
    bool PlayMove();

    std::int64_t framesRun() const { return frames; }
    // Seconds it thinks before each move on a time level.
    float Pace() const;

    // The human-like pick: index i of values (best first) with weight exp((v[i] - v[0]) / temperature).
    static std::size_t SoftmaxPick(const std::vector<double>& values, double temperature, Random::Stream& stream);

private:
    struct Live {
        MapController* map = nullptr;
        GameplayController* play = nullptr;
        GameSceneController* scene = nullptr;
    };
    static Live FindLive();
    void Frame();

    // What the chain search foresaw for the chain just drawn; the game's kill must leave the same.
    struct Foresight {
        bool pending = false;
        ChainSearch::Board board;
        int points = 0;
        int scoreBefore = 0;
    };
    void Foresee(MapController& map, const ChainSearch::Board& board, const ChainSearch::Chain& chain);
    void CheckForesight(const MapController& map);

    ChainSearch::Chain Choose(const ChainSearch::Board& board);

    Policy policy;
    int thinkFrames;
    Foresight foresight;
    Random::Stream choices;  // the player's own choices; the game's draws stay the game's
    std::int64_t frames = 0;
};
