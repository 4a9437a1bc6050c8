/*
 * Slides content sideways in a viewport and reports where it stands. Drags and the setter both end
 * in MoveContent, which keeps the content inside its ends and raises onValueChanged. The position
 * is not stored: Measure reads both rectangles afresh, in the viewport's units, whenever it is
 * needed.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderView.h"

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Measure(Span& span) const {
    RectTransform* v = view();
    RectTransform* c = content.get();
    if (!v || !c) return false;
    RectTransform::Rect vr = v->rect();
    RectTransform::Rect cr = c->rect();
    // The content's edges in the viewport's own units, whatever lies between them.
    Transform& vt = v->transform();
    Transform& ct = c->transform();
    float left = vt.InverseTransformPoint(ct.TransformPoint({cr.x, cr.y, 0})).x;
    float right = vt.InverseTransformPoint(ct.TransformPoint({cr.x + cr.width, cr.y, 0})).x;
    // Mirrored content swaps its edges, hence the minimum and the absolute width.
    span = {vr.x, vr.width, std::min(left, right), std::fabs(right - left)};
    return true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    Span s;
    // Content that fits has no range to scroll; this also keeps the divisor above zero.
    if (!Measure(s) || s.contentWidth <= s.viewWidth) return 0;
    return (s.viewMin - s.contentMin) / (s.contentWidth - s.viewWidth);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    Span s;
    if (!Measure(s) || !std::isfinite(value)) return;
    // With the view from -100, 200 wide, and content 500 wide, 0.5 wants the content's left edge
    // at -100 - 0.5 * 300 = -250.
    float wanted = s.viewMin - std::clamp(value, 0.0f, 1.0f) * std::max(0.0f, s.contentWidth - s.viewWidth);
    MoveContent(wanted - s.contentMin);
}

Vector2 ScrollRect::normalizedPosition() const { return {horizontalNormalizedPosition(), 0}; }
void ScrollRect::SetNormalizedPosition(Vector2 value) { SetHorizontalNormalizedPosition(value.x); }

void ScrollRect::MoveContent(float dx) {
    Span s;
    RectTransform* v = view();
    RectTransform* c = content.get();
    if (!Measure(s) || !v || !c) return;
    float before = horizontalNormalizedPosition();
    float slack = std::max(0.0f, s.contentWidth - s.viewWidth);
    // In the same example the left edge stays between -400 and -100. Content narrower than the
    // view has no slack and is held to the left edge.
    float target = std::clamp(s.contentMin + dx, s.viewMin - slack, s.viewMin);
    float move = target - s.contentMin;
    if (move == 0) return;
    Transform& vt = v->transform();
    // Subtracting the transformed origin leaves a pure offset, with the viewport's scale and turn
    // but not its position.
    Vector3 worldMove = vt.TransformPoint({move, 0, 0}) - vt.TransformPoint({0, 0, 0});
    c->transform().SetPosition(c->transform().position() + worldMove);
    float after = horizontalNormalizedPosition();
    if (after != before) onValueChanged.Invoke({after, 0});
}

ReferenceView::Area ScrollRect::ViewportScreenRect(const RenderView& renderView) const {
    RectTransform* v = view();
    return v ? v->ScreenRect(renderView) : renderView.area;
}

void ScrollRect::OnBeginDrag() {
    dragging = true;
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(Vector2 screenDelta) {
    RectTransform* v = view();
    if (!v || !dragging) return;
    // Screen pixels to viewport units along the viewport's x axis.
    RenderView rv = RenderView::Current();
    Transform& vt = v->transform();
    Vector2 origin = rv.WorldToScreen(vt.TransformPoint({0, 0, 0}));
    Vector2 unit = rv.WorldToScreen(vt.TransformPoint({1, 0, 0}));
    float pixelsPerUnit = unit.x - origin.x;
    // A viewport whose x axis has no width on screen gives nothing to divide by. Otherwise, at 1.5
    // pixels per unit, a 30 pixel drag moves 20 units.
    if (std::fabs(pixelsPerUnit) < 1e-6f) return;
    MoveContent(screenDelta.x / pixelsPerUnit);
}

void ScrollRect::OnEndDrag() {
    if (!dragging) return;
    // Cleared before the event, so a listener that disables the scroll view does not raise
    // onEndDrag twice.
    dragging = false;
    onEndDrag.Invoke();
}

// Ends a running drag at once; OnDrag and OnEndDrag calls that still arrive for that press are
// then ignored.
void ScrollRect::OnDisable() {
    if (dragging) OnEndDrag();
}
