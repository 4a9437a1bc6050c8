#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;  // screen pixels, origin at the top left
};

enum class KeyCode { Escape };

// Input as latched for the current frame. Events from the window or the console are queued and
// take effect at the next frame's latch; a button that goes down and up between two frames is
// seen down in one frame and up in the next.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin at the top left.
    static Vector3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    // The file dropped on the window (in a page: the file the player picked) this frame; empty
    // when none.
    static const std::string& droppedFile();

    // Engine side.
    struct Event {
        enum class Kind { PointerDown, PointerMove, PointerUp, TouchPhaseSet, BackKey } kind;
        Vector2 position;
        TouchPhase phase = TouchPhase::Began;
    };
    static void Queue(const Event& event);
    static void QueueDroppedFile(const std::string& path);
    static void Latch();
    static void Reset();
};
