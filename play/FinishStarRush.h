#pragma once

#include "engine/objects/Component.h"

// Lets the player hurry the finish-star bonus: a tap while it runs, or already during the victory
// banner before it, plays the rest of it RUSH times faster. Everything happens as it would, in the
// same order, only sooner; the banner and the victory popup come at normal speed.
class FinishStarRush : public Component {
public:
    static constexpr float RUSH = 4;

    // The victory banner shows: a tap from now on hurries the bonus to come.
    void Watch();
    // The bonus starts and ends (the end puts the time scale back before the popup).
    void Begin();
    void End();
    bool running() const { return isRunning; }
    bool rushed() const { return isRushed; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool isWatching = false;
    bool isRunning = false;
    bool isRushed = false;
    bool tappedEarly = false;
};
