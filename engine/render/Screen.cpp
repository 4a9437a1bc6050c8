/*
 * Holds the process-wide window size and safe insets, and requests a redraw only when a setter
 * changes them.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/Redraw.h"

namespace {
int screenWidth = 480;
int screenHeight = 800;
Screen::Insets insets;
}

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::SetSize(int w, int h) {
    // A size with either side zero or negative is dropped whole: 0 × 900 leaves 480 × 800
    // standing.
    if (w <= 0 || h <= 0 || (w == screenWidth && h == screenHeight)) return;
    screenWidth = w;
    screenHeight = h;
    Redraw::Request();
}

Screen::Insets Screen::safeInsets() { return insets; }

void Screen::SetSafeInsets(Insets i) {
    // Clamped before comparing, so a left of -5 over a stored 0 requests no redraw.
    Insets clean{std::max(i.left, 0), std::max(i.top, 0), std::max(i.right, 0), std::max(i.bottom, 0)};
    if (clean.left == insets.left && clean.top == insets.top && clean.right == insets.right &&
        clean.bottom == insets.bottom)
        return;
    insets = clean;
    Redraw::Request();
}
