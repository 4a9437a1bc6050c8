#pragma once

#include "engine/objects/Component.h"

class Text;

// Shows the frame rate in the text widget of its object, coloured by band: the mean of the
// per-frame rates over each interval, refreshed every `updateInterval` seconds.
class FPSDisplay : public Component {
public:
    float updateInterval = 0.5f;

    static constexpr float RED_BELOW = 10;
    static constexpr float GREEN_FROM = 30;

protected:
    void Start() override;
    void Update() override;

private:
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    Text* uitext = nullptr;
};
