#pragma once

#include "engine/objects/Component.h"

// Keeps a widget laid straight in its canvas over the whole screen, safe area and all: backdrops
// and dimming layers. With an aspect (width over height), the widget keeps that shape and is the
// smallest that still covers the screen, so a picture is cut at two edges, never stretched.
class ScreenCover : public Component {
public:
    float aspect = 0;  // 0: take the screen's own shape

    // Sizes and places the widget for the screen of this moment.
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }
};
