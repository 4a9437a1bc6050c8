#pragma once

#include "engine/objects/Component.h"

// Lets the player hurry the finish-star bonus: a tap while it runs plays the rest of it RUSH
// times faster. Everything happens as it would, in the same order, only sooner; the victory popup
// comes at normal speed.
class FinishStarRush : public Component {
public:
    static constexpr float RUSH = 4;

    // The bonus starts and ends (the end puts the time scale back before the popup).
    void Begin();
    void End();
    bool running() const { return isRunning; }
    bool rushed() const { return isRushed; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool isRunning = false;
    bool isRushed = false;
};
