/*
 * Works out widget rectangles from anchors, pivot and size delta. The anchored position is not
 * stored but derived from the transform's local position and AnchorReference, so a new anchor,
 * pivot or size would alter it for this widget or those below. The setters of these values
 * therefore go through Relayout, which records the anchored positions, makes the change and writes
 * them back.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/Redraw.h"
#include "engine/render/RenderView.h"
#include "engine/ui/Canvas.h"

namespace {
// Goes depth first, through children without a RectTransform and inactive ones too, so every
// widget below is recorded after its parent.
void Capture(GameObject& object, std::vector<std::pair<Ref<RectTransform>, Vector2>>& out) {
    for (const auto& child : object.children()) {
        if (auto* rt = child->GetComponent<RectTransform>()) out.emplace_back(rt, rt->anchoredPosition());
        Capture(*child, out);
    }
}
}

template <class F>
void RectTransform::Relayout(F change) {
    const Vector2 before[] = {minAnchor, maxAnchor, pivotPoint, delta};
    std::vector<std::pair<Ref<RectTransform>, Vector2>> kept{{Ref<RectTransform>(this), anchoredPosition()}};
    Capture(gameObject(), kept);
    change();
    // A layout that places a widget where it already is, every frame, draws nothing new.
    const Vector2 after[] = {minAnchor, maxAnchor, pivotPoint, delta};
    // Nothing has moved at this point, so leaving early needs no restoring.
    if (std::equal(std::begin(before), std::end(before), std::begin(after))) return;
    // Parents come before their children, so each one is placed in its parent's new rectangle.
    for (auto& [rt, position] : kept)
        if (rt) rt->SetAnchoredPosition(position);
    Redraw::Request();
}

// Unlike Relayout it cannot see whether the change had an effect, so it re-places and redraws each
// time; callers check first, as Canvas::Place does.
void RectTransform::RelayoutBelow(GameObject& root, const std::function<void()>& change) {
    std::vector<std::pair<Ref<RectTransform>, Vector2>> kept;
    if (auto* rt = root.GetComponent<RectTransform>()) kept.emplace_back(rt, rt->anchoredPosition());
    Capture(root, kept);
    change();
    for (auto& [rt, position] : kept)
        if (rt) rt->SetAnchoredPosition(position);
    Redraw::Request();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Relayout([&] { minAnchor = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Relayout([&] { maxAnchor = v; });
}
void RectTransform::SetAnchor(Vector2 v) {
    Relayout([&] { minAnchor = maxAnchor = v; });
}
void RectTransform::SetPivot(Vector2 v) {
    Relayout([&] { pivotPoint = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    Relayout([&] { delta = v; });
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    Relayout([&] {
        minAnchor = maxAnchor = anchor;
        pivotPoint = {0.5f, 0.5f};
        delta = size;
    });
    // Must follow Relayout, which has just restored the old anchored position.
    SetAnchoredPosition(position);
}

// Looks only at the direct parent: its RectTransform first, then its Canvas, else the reference
// size. Since size() asks here in turn, a stretched widget's size is resolved up the tree on each
// call.
Vector2 RectTransform::parentSize() const {
    GameObject* p = gameObject().parent();
    if (RectTransform* rt = p ? p->GetComponent<RectTransform>() : nullptr) return rt->size();
    if (Canvas* canvas = p ? p->GetComponent<Canvas>() : nullptr) return canvas->layoutSize();
    return {float(ReferenceView::REFERENCE_WIDTH), float(ReferenceView::REFERENCE_HEIGHT)};
}

Vector2 RectTransform::parentPivot() const {
    GameObject* p = gameObject().parent();
    RectTransform* rt = p ? p->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->pivot() : Vector2{0.5f, 0.5f};
}

// The anchor point as an offset from the parent's pivot. In a 480 × 800 parent with a centred
// pivot, both anchors at (0, 1) give (-240, 400). When the anchors are apart, the widget's pivot
// picks the point between them.
Vector2 RectTransform::AnchorReference() const {
    Vector2 ps = parentSize(), pp = parentPivot();
    float ax = minAnchor.x + (maxAnchor.x - minAnchor.x) * pivotPoint.x;
    float ay = minAnchor.y + (maxAnchor.y - minAnchor.y) * pivotPoint.y;
    return {(ax - pp.x) * ps.x, (ay - pp.y) * ps.y};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 p = transform().localPosition();
    Vector2 ref = AnchorReference();
    return {p.x - ref.x, p.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Vector2 ref = AnchorReference();
    Vector3 p = transform().localPosition();
    transform().SetLocalPosition({ref.x + v.x, ref.y + v.y, p.z});
}

// Anchors at 0 and 1 in a parent 480 wide with a delta of -20 give 460; with both anchors together
// the delta is the size itself.
Vector2 RectTransform::size() const {
    Vector2 ps = parentSize();
    return {ps.x * (maxAnchor.x - minAnchor.x) + delta.x, ps.y * (maxAnchor.y - minAnchor.y) + delta.y};
}

RectTransform::Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivotPoint.x * s.x, -pivotPoint.y * s.y, s.x, s.y};
}

ReferenceView::Area RectTransform::ScreenRect(const RenderView& view) const {
    Rect r = rect();
    // Start inverted so that the first corner replaces all four. Taking minimum and maximum also
    // copes with turned widgets and with a screen y that runs the other way.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
                           Vector2{r.x + r.width, r.y + r.height}}) {
        Vector2 s = view.WorldToScreen(transform().TransformPoint({corner.x, corner.y, 0}));
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Tests in the widget's own space, so a turned widget is hit in its true shape and not in the
// larger bounds ScreenRect gives.
bool RectTransform::ContainsScreenPoint(Vector2 screen, const RenderView& view) const {
    Vector3 local = transform().InverseTransformPoint(view.ScreenToWorld(screen, transform().position().z));
    Rect r = rect();
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}
