#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/objects/Component.h"
#include "progress/Replay.h"

class GameObject;
class GameplayController;
class GameSceneController;
class MapController;

// Plays a queued replay in the game scene: the replay's level, from where the random generator
// stood, with the replay's touches at their frames of play in place of the pointer. Nothing the
// replay does is saved. When the attempt has played out, the result is compared with the
// recording; a run started to check a replay then prints it and quits.
class ReplayPlayer : public Component {
public:
    // Whether the replay fits this game: its version, and a level whose map and settings are the
    // ones it was recorded on. The reason goes to `error` when not.
    static bool Fits(const Replay& replay, std::string& error);
    // Queues the replay for the next game scene, if it fits; otherwise the reason is logged and
    // nothing is queued.
    static bool Queue(const Replay& replay, std::string& error);
    // A replay is playing in the game scene (or queued for it).
    static bool IsWatching();
    // The settings that change what touches do, for the attempt in the game scene: a watched
    // replay's recorded ones, otherwise the player's own.
    static Replay::Settings PlaySettings();
    // The run quits and prints the result line when the replay has played out (headless checks).
    static void SetReportAndQuit(bool report) { reportAndQuit = report; }
    // A replay whose end never comes (a game that does not start) is given up this many frames
    // after its end frame: a minute and a few seconds a stroke, at most ten minutes.
    static int SpareFrames(const Replay& replay);
    static constexpr int MAX_SPARE_FRAMES = 60 * 60 * 10;
    // Whether the last replay played out as it was recorded.
    static bool PlayedAsRecorded() { return playedAsRecorded; }

    // Filled by the layout: shown while the replay plays.
    GameObject* badge = nullptr;

    bool finished() const { return isFinished; }
    // One line of JSON: the final counters, the hash of the final board, and whether they match.
    std::string Result() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Feed();
    void Finish(const char* outcome);


    GameplayController* gameplay = nullptr;
    GameSceneController* scene = nullptr;
    MapController* map = nullptr;
    std::optional<Replay> replay;
    std::size_t next = 0;
    int framesRun = 0;
    int spareFrames = MAX_SPARE_FRAMES;
    int leftAt = 0;
    bool isFinished = false;
    std::string outcome, boardHash;
    int score = 0;

    static std::optional<Replay> queued;
    static bool watching;
    static Replay::Settings watchedSettings;
    static bool reportAndQuit;
    static bool playedAsRecorded;
};
