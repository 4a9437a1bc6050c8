#include "FPSDisplay.h"

#include <cstdio>

#include "engine/core/Color.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void FPSDisplay::Start() {
    uitext = GetComponent<Text>();
    timeleft = updateInterval;
}

void FPSDisplay::Update() {
    float dt = Time::deltaTime();
    // With the clock stopped (time scale 0, an interstitial on screen) a frame has no rate: the
    // interval waits and the display keeps its last reading.
    if (dt <= 0) return;
    timeleft -= dt;
    accum += Time::timeScale() / dt;
    ++frames;
    if (timeleft > 0) return;
    float rate = accum / float(frames);
    if (uitext) {
        char line[32];
        std::snprintf(line, sizeof line, "%.2f FPS", double(rate));
        uitext->SetText(line);
        uitext->SetColor(rate < RED_BELOW ? Color(1, 0, 0, 1) : rate < GREEN_FROM ? Color(1, 1, 0, 1) : Color(0, 1, 0, 1));
    }
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}
