#pragma once

// The window's events of this frame, translated into queued input.
class WindowEvents {
public:
    // False when the window was closed.
    static bool Pump();
};
