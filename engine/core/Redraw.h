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
    // The whole window is shown again, not only what changed (it was uncovered).
    static void RequestWhole() {
        requested = true;
        whole = true;
    }
    static bool TakeWhole() {
        bool was = whole;
        whole = false;
        return was;
    }

private:
    static inline bool requested = true;
    static inline bool whole = false;
};
