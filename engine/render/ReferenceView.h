#pragma once

#include "engine/core/Vector.h"

// The game is laid out for a 480 × 800 portrait area, the reference. On any screen that area is
// shown as large as it fits whole inside the safe area (the screen less its notch, rounded corners
// and home indicator), centred there: nothing cut, nothing stretched. What the screen has beyond
// it is drawn too; layouts learn how much there is from `extra` and `safeExtra`.
class ReferenceView {
public:
    static constexpr int REFERENCE_WIDTH = 480;
    static constexpr int REFERENCE_HEIGHT = 800;

    struct Area {
        float x = 0, y = 0, width = 0, height = 0;  // screen pixels, origin top left
    };
    struct Edges {
        float left = 0, top = 0, right = 0, bottom = 0;
    };

    // The reference area in the current Screen, or in a screen of the given size and insets.
    static Area reference();
    static Area ReferenceFor(int screenWidth, int screenHeight, Edges insets);
    // Screen pixels per reference pixel.
    static float scale();
    // How far the whole screen, and its safe area, reach beyond the reference area on each side,
    // in reference pixels.
    static Edges extra();
    static Edges safeExtra();
    // Reference (canvas) pixels, origin at the reference area's top left, y down, to screen
    // pixels and back. The screen beyond the reference area has negative coordinates or ones past
    // 480 × 800.
    static Vector2 CanvasToScreen(Vector2 canvas);
    static Vector2 ScreenToCanvas(Vector2 screen);
};
