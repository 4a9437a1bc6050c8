#pragma once

#include "engine/core/Vector.h"
#include "engine/objects/Component.h"
#include "engine/render/ReferenceView.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetEvent.h"

struct RenderView;

// A horizontal scroll view: dragging moves `content` sideways inside the viewport (the scroll
// view's own rectangle when the layout names none), never past either end. The normalized position
// runs from 0 (content's left edge at the viewport's) to 1 (right edges together). onValueChanged
// reports the normalized position whenever it changes, by a drag or by the setter. The content
// takes presses only inside the viewport, and shows only there unless clipsContent is off.
class ScrollRect : public Component, public PointerHandler {
public:
    ScrollRect() : Component(SCROLL_RECT) {}
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool clipsContent = true;
    WidgetEvent<> onBeginDrag;
    WidgetEvent<> onEndDrag;
    WidgetEvent<Vector2> onValueChanged;

    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    // (horizontal, 0): the view does not scroll vertically.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    bool isDragging() const { return dragging; }

    ReferenceView::Area ViewportScreenRect(const RenderView& view) const;

    bool takesDrags() const override { return true; }
    void OnBeginDrag() override;
    void OnDrag(Vector2 screenDelta) override;
    void OnEndDrag() override;

protected:
    void OnDisable() override;

private:
    struct Span {
        float viewMin = 0, viewWidth = 0, contentMin = 0, contentWidth = 0;  // in the viewport's units
    };
    bool Measure(Span& span) const;
    RectTransform* view() const;
    // Moves the content by `dx` viewport units, kept inside the ends; reports a change.
    void MoveContent(float dx);

    bool dragging = false;
};

template <>
inline constexpr Component::Role roleOf<ScrollRect> = Component::SCROLL_RECT;
