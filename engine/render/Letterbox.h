#pragma once

#include "engine/core/Vector.h"

// The game is laid out for a 480 × 800 portrait screen. Any other window shows that picture as
// large as it fits, centred, with bars on the two other sides: nothing cut, nothing stretched.
class Letterbox {
public:
    static constexpr int REFERENCE_WIDTH = 480;
    static constexpr int REFERENCE_HEIGHT = 800;

    struct Area {
        float x = 0, y = 0, width = 0, height = 0;  // screen pixels, origin top left
    };

    // The picture's area in the current Screen, or in a screen of the given size.
    static Area view();
    static Area ViewFor(int screenWidth, int screenHeight);
    // Screen pixels per reference pixel.
    static float scale();
    // Reference (canvas) pixels, origin top left, y down, to screen pixels and back.
    static Vector2 CanvasToScreen(Vector2 canvas);
    static Vector2 ScreenToCanvas(Vector2 screen);
};
