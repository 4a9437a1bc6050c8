#include "engine/render/Screen.h"

#include "engine/core/Redraw.h"

namespace {
int screenWidth = 480;
int screenHeight = 800;
}

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::SetSize(int w, int h) {
    if (w <= 0 || h <= 0 || (w == screenWidth && h == screenHeight)) return;
    screenWidth = w;
    screenHeight = h;
    Redraw::Request();
}
