#pragma once

#include <functional>

#include "engine/core/Vector.h"
#include "engine/objects/Component.h"
#include "engine/render/ReferenceView.h"

struct RenderView;

// Lays a widget out in its parent's rectangle, in canvas pixels with y up. The anchors are
// fractions of the parent's rectangle (0,0 its bottom left, 1,1 its top right); the pivot is a
// fraction of the widget's own. With both anchors at one point the widget has the size sizeDelta
// and its pivot sits anchoredPosition away from that point; anchors apart stretch it with the parent.
// A widget with no widget above it lies in its canvas's layout rectangle, around the canvas's
// origin (480 × 800 on a screen of the reference shape).
// The anchored position lives in the object's local position, so clips that move, scale or turn
// the transform move, scale or turn the widget.
class RectTransform : public Component {
public:
    RectTransform() : Component(RECT_TRANSFORM) {}
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;  // local pixels; x, y the bottom left, from the pivot
    };

    Vector2 anchorMin() const { return minAnchor; }
    Vector2 anchorMax() const { return maxAnchor; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    // Both anchors at one point.
    void SetAnchor(Vector2 v);
    Vector2 pivot() const { return pivotPoint; }
    void SetPivot(Vector2 v);
    Vector2 sizeDelta() const { return delta; }
    void SetSizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // Anchor, pivot at the centre, position and size at once: the common case for a layout.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);

    Vector2 size() const;
    Rect rect() const;

    // The widget's rectangle on screen (bounds of its corners), and whether a screen point is on it.
    ReferenceView::Area ScreenRect(const RenderView& view) const;
    bool ContainsScreenPoint(Vector2 screen, const RenderView& view) const;

    // The parent's size and pivot: another widget's, or the canvas's.
    Vector2 parentSize() const;
    Vector2 parentPivot() const;

    // Runs `change`, which alters the rectangle the widgets below `root` are laid out in, and
    // re-places them all at their anchored positions.
    static void RelayoutBelow(GameObject& root, const std::function<void()>& change);

private:
    Vector2 AnchorReference() const;
    // Changes the layout keeping the anchored positions of this widget and every widget below it.
    template <class F>
    void Relayout(F change);

    Vector2 minAnchor{0.5f, 0.5f}, maxAnchor{0.5f, 0.5f};
    Vector2 pivotPoint{0.5f, 0.5f};
    Vector2 delta{100, 100};
};

template <>
inline constexpr Component::Role roleOf<RectTransform> = Component::RECT_TRANSFORM;
