#pragma once

#include "engine/core/Vector.h"

// What a widget component does with the pointer. The event system hands a press to the nearest
// handler above the widget that was hit that takes clicks, and a drag to the nearest that takes drags.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool takesClicks() const { return false; }
    virtual bool takesDrags() const { return false; }

    virtual void OnPointerDown() {}
    // The press ended, released or taken over by a drag.
    virtual void OnPointerUp() {}
    // Released over the widget it went down on.
    virtual void OnPointerClick() {}
    virtual void OnBeginDrag() {}
    // Screen pixels the pointer moved since the last call (since the press, the first time).
    virtual void OnDrag(Vector2 screenDelta) { (void)screenDelta; }
    virtual void OnEndDrag() {}
};
