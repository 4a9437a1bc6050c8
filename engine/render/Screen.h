#pragma once

// The window's size in pixels (480 × 800 headless, unless the launch asks for another), and the
// insets of its safe area: what a notch, rounded corners or a home indicator cover. A desktop
// window has none.
class Screen {
public:
    struct Insets {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    static int width();
    static int height();
    static void SetSize(int width, int height);
    static Insets safeInsets();
    static void SetSafeInsets(Insets insets);
};
