#pragma once

#include "engine/objects/Component.h"

// The gameplay controller's flags and the decision when the board has settled; chain input and
// the endings join it later.
class GameplayController : public Component {
public:
    bool isStarted = false;
    bool isPaused = false;
    bool isEnded = false;
    bool isOnProcess = false;

    // Called by the board when the fall, refill and egg check have ended.
    void FinishProcessing();
};
