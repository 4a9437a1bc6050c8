/*
 * Places the reference area inside the screen's safe area and measures what lies around it.
 * ReferenceFor does the fitting from plain numbers; the other methods feed it the current Screen
 * and derive scale, margins and point conversions from its result, so nothing is stored.
 */
#include "engine/render/ReferenceView.h"

#include <algorithm>

#include "engine/render/Screen.h"

ReferenceView::Area ReferenceView::ReferenceFor(int screenWidth, int screenHeight, Edges insets) {
    float w = float(std::max(screenWidth, 1)), h = float(std::max(screenHeight, 1));
    // Negative insets count as none, and oversized ones still leave a safe area of at least one
    // pixel, which keeps the scale above zero for the divisions elsewhere.
    float safeX = std::clamp(insets.left, 0.0f, w - 1), safeY = std::clamp(insets.top, 0.0f, h - 1);
    float safeW = std::max(w - safeX - std::max(insets.right, 0.0f), 1.0f);
    float safeH = std::max(h - safeY - std::max(insets.bottom, 0.0f), 1.0f);
    // A 960 × 2000 screen with a top inset of 200 has 960 × 1800 left: k = min(2, 2.25) = 2, and
    // the 1600 high area starts at 200 + 100 = 300.
    float k = std::min(safeW / REFERENCE_WIDTH, safeH / REFERENCE_HEIGHT);
    float vw = REFERENCE_WIDTH * k, vh = REFERENCE_HEIGHT * k;
    return {safeX + (safeW - vw) * 0.5f, safeY + (safeH - vh) * 0.5f, vw, vh};
}

namespace {
ReferenceView::Edges ScreenInsets() {
    Screen::Insets i = Screen::safeInsets();
    return {float(i.left), float(i.top), float(i.right), float(i.bottom)};
}

// The distances from the reference area to a rectangle around it, in reference pixels.
ReferenceView::Edges Beyond(const ReferenceView::Area& a, float x0, float y0, float x1, float y1) {
    float k = a.height / ReferenceView::REFERENCE_HEIGHT;
    return {(a.x - x0) / k, (a.y - y0) / k, (x1 - a.x - a.width) / k, (y1 - a.y - a.height) / k};
}
}

ReferenceView::Area ReferenceView::reference() {
    return ReferenceFor(Screen::width(), Screen::height(), ScreenInsets());
}

float ReferenceView::scale() { return reference().height / REFERENCE_HEIGHT; }

ReferenceView::Edges ReferenceView::extra() {
    // In that example the top is 300 / 2 = 150 here, and (300 - 200) / 2 = 50 in safeExtra.
    return Beyond(reference(), 0, 0, float(Screen::width()), float(Screen::height()));
}

ReferenceView::Edges ReferenceView::safeExtra() {
    Screen::Insets i = Screen::safeInsets();
    return Beyond(reference(), float(i.left), float(i.top), float(Screen::width() - i.right),
                  float(Screen::height() - i.bottom));
}

Vector2 ReferenceView::CanvasToScreen(Vector2 canvas) {
    Area a = reference();
    float k = a.height / REFERENCE_HEIGHT;
    return {a.x + canvas.x * k, a.y + canvas.y * k};
}

Vector2 ReferenceView::ScreenToCanvas(Vector2 screen) {
    Area a = reference();
    float k = a.height / REFERENCE_HEIGHT;
    return {(screen.x - a.x) / k, (screen.y - a.y) / k};
}
