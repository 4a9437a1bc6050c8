#pragma once

#include "engine/core/Vector.h"

class GameObject;

// Hands the pointer (mouse button 0; touches arrive from the window as mouse events too) to the
// widgets. The topmost widget under the pointer that is a raycast target gets a press: canvases
// nearest the camera first, within a canvas the last drawn first. A press that then moves more than
// DRAG_THRESHOLD canvas pixels becomes a drag of the scroll view above it, and the press is called
// off. Widgets get their events in the frame's drawing phase, after the updates and routines.
//
// The world does not see widgets: game code that reads the pointer for the world asks
// IsPointerOverUI() first, so a press on a button never also lands on what lies below it.
class EventSystem {
public:
    static constexpr float DRAG_THRESHOLD = 10;

    // True while the pointer is over a widget that takes presses.
    static bool IsPointerOverUI();
    // The topmost such widget under a screen point; null when none.
    static GameObject* RaycastAt(Vector2 screen);

    // Engine side: one frame of pointer events.
    static void Process();
    static void Reset();
};
