#pragma once

#include "engine/objects/Component.h"

// Stretches a widget from its parent's rectangle out to the screen's edges on the sides asked
// for: a bar's picture runs on under a notch and out to a wide screen's sides while the bar's
// buttons stay where they are. For a widget whose parents are laid straight, unscaled.
class ReachScreenEdges : public Component {
public:
    bool left = false, top = false, right = false, bottom = false;

    // Sizes and places the widget for the screen and parent of this moment.
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }
};
