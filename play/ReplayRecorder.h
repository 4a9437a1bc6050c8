#pragma once

#include "engine/objects/Component.h"
#include "progress/Replay.h"

class GameplayController;
class GameSceneController;
class MapController;

// Records the attempt at the level in its scene: where the random generator stood when the board
// was set up, and every touch the level takes. The attempt is saved when its ending popup shows,
// or when the scene is left before that (an attempt without a touch is not worth keeping). Does
// nothing while a replay plays.
class ReplayRecorder : public Component {
public:
    const Replay& attempt() const { return recorded; }
    bool recording() const { return isRecording; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Finish(const char* outcome);

    GameplayController* gameplay = nullptr;
    GameSceneController* scene = nullptr;
    MapController* map = nullptr;
    Replay recorded;
    bool isRecording = false;
};
