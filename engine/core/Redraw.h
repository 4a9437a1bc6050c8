#pragma once

// Set whenever something visible may have changed; the window is drawn only then.
class Redraw {
public:
    static void Request() { requested = true; }
    static bool Take() {
        bool was = requested;
        requested = false;
        return was;
    }
    static bool pending() { return requested; }

private:
    static inline bool requested = true;
};
