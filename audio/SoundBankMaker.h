#pragma once

#include "engine/objects/Component.h"

// Has the sound bank make its clips once the first frame is on screen, so the synthesis never
// delays it; without a worker thread it makes them a few milliseconds a frame.
class SoundBankMaker : public Component {
public:
    static constexpr double SECONDS_A_FRAME = 0.003;

protected:
    void Update() override;

private:
    bool started = false;
    bool worker = false;
};
