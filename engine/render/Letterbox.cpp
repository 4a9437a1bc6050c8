/*
 * Fits the reference picture into the window and converts points between the two. The conversions
 * ask Screen for its size on each call, so a resize needs no refresh here.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

#include "engine/render/Screen.h"

Letterbox::Area Letterbox::ViewFor(int screenWidth, int screenHeight) {
    float w = float(std::max(screenWidth, 1)), h = float(std::max(screenHeight, 1));
    // The tighter side decides: 960 × 800 gives min(2, 1) = 1, leaving bars of 240 left and right.
    float k = std::min(w / REFERENCE_WIDTH, h / REFERENCE_HEIGHT);
    float vw = REFERENCE_WIDTH * k, vh = REFERENCE_HEIGHT * k;
    return {(w - vw) * 0.5f, (h - vh) * 0.5f, vw, vh};
}

Letterbox::Area Letterbox::view() { return ViewFor(Screen::width(), Screen::height()); }

float Letterbox::scale() { return view().height / REFERENCE_HEIGHT; }

Vector2 Letterbox::CanvasToScreen(Vector2 canvas) {
    Area a = view();
    float k = a.height / REFERENCE_HEIGHT;
    return {a.x + canvas.x * k, a.y + canvas.y * k};
}

Vector2 Letterbox::ScreenToCanvas(Vector2 screen) {
    Area a = view();
    float k = a.height / REFERENCE_HEIGHT;
    return {(screen.x - a.x) / k, (screen.y - a.y) / k};
}
