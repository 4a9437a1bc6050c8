#pragma once

#include "engine/core/Vector.h"
#include "engine/objects/Component.h"

class ScrollRect;

// Pages the map's horizontal scroll view: a released drag settles on the nearest of five pages,
// a quick swipe one page further in its direction.
class LevelSelectPageControl : public Component {
public:
    static constexpr int MAX_PAGE = 5;
    static constexpr float SWIPE_MAX_TIME = 0.2f;
    static constexpr float SWIPE_MIN_RANGE = 0.008f;
    // Share of the remaining distance closed per second of the frame.
    static constexpr float SNAP_RATE = 5;

    ScrollRect* ScrollMap = nullptr;
    Vector2 DragPosition;
    bool IsDragging = false;
    float targetPos = 0;
    int currentPage = 0;
    float dragStartX = 0;
    float dragStartTime = 0;

    // Bound to the scroll view's value-changed event.
    void DragSaver(Vector2 pos);
    // Bound to the scroll view's begin-drag and end-drag events.
    void StartDrag();
    void FinishDrag();

    // The page that holds a world point of the map, 0..MAX_PAGE - 1.
    int PageAt(Vector3 worldPoint) const;
    // Shows a page at once.
    void JumpToPage(int page);
    // Lets the snap carry the view to a page, as after a drag.
    void SnapToPage(int page);

protected:
    void Update() override;
};
