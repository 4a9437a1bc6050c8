#pragma once

// The window's size in pixels (480 × 800 headless).
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};
