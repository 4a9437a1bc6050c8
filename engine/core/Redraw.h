#pragma once

// Set whenever something visible may have changed; the window is drawn only then.
class Redraw {
public:
    static void Request() {
        requested = true;
        ++changes;
    }
    // A transform moved: what canvases draw changes only when it lies in one.
    static void RequestMoved(bool inCanvas) {
        requested = true;
        if (inCanvas) ++changes;
    }
    // Counts the changes that may show in a canvas: while it stands still, every canvas draws
    // the calls it drew last, as long as the view and the textures stay the same.
    static long canvasChanges() { return changes; }
    static bool Take() {
        bool was = requested;
        requested = false;
        return was;
    }
    static bool pending() { return requested; }
    // The whole window is shown again, not only what changed (it was uncovered).
    static void RequestWhole() {
        Request();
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
    static inline long changes = 0;
};
