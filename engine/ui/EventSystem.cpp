/*
 * Turns the mouse button's down, move and up into calls on pointer handlers. Process keeps a
 * single press in shared state: the down picks a click handler and a drag handler from the topmost
 * hit, enough movement passes the press from the first to the second, and the up ends it for
 * whichever holds it. RaycastAt reads the canvases front to back and leaves the press alone.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/render/ReferenceView.h"
#include "engine/render/RenderView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {
struct Press {
    Ref<Component> click;
    Ref<Component> drag;
    bool dragging = false;
    // Screen points: downAt measures the threshold, last gives each drag its delta.
    Vector2 downAt, last;
};
Press press;
bool held = false;

bool Inside(Vector2 p, const ReferenceView::Area& a) {
    return p.x >= a.x && p.x <= a.x + a.width && p.y >= a.y && p.y <= a.y + a.height;
}

// Walks as the canvas draws; the last hit is the topmost.
void HitTree(GameObject& object, Vector2 at, const RenderView& view, GameObject*& hit) {
    if (!object.activeInHierarchy()) return;
    const ScrollRect* clip = nullptr;
    for (const auto& c : object.allComponents()) {
        if (auto* g = GameObject::As<Graphic>(c.get()); g && g->enabled() && g->raycastTarget) {
            if (RectTransform* rt = g->rectTransform(); rt && rt->ContainsScreenPoint(at, view)) hit = &object;
        }
        if (auto* s = GameObject::As<ScrollRect>(c.get()); s && s->enabled()) clip = s;
    }
    // The object's own graphics were tested above, so they take presses outside the viewport while
    // its children do not. clipsContent plays no part: content drawn beyond the viewport still
    // takes no presses there.
    if (clip && !Inside(at, clip->ViewportScreenRect(view))) return;
    for (const auto& child : object.children()) HitTree(*child, at, view, hit);
}

// Climbs from the hit object to the root and returns the first active handler that wants the
// event. Clicks and drags are looked up separately, so a press on a clickable widget inside a
// ScrollRect can find the widget for the click and the ScrollRect for the drag.
template <class Want>
Component* HandlerAbove(GameObject* object, Want wants) {
    for (GameObject* o = object; o; o = o->parent())
        for (const auto& c : o->allComponents())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && wants(*h)) return c.get();
    return nullptr;
}

PointerHandler* AsHandler(const Ref<Component>& c) { return c ? dynamic_cast<PointerHandler*>(c.get()) : nullptr; }

// Compares objects up the parent chain, since the graphic that was hit may lie below the handler's
// object.
bool IsWithin(GameObject* object, const Component* handler) {
    for (GameObject* o = object; o; o = o->parent())
        if (handler && &handler->gameObject() == o) return true;
    return false;
}
}

GameObject* EventSystem::RaycastAt(Vector2 screen) {
    RenderView view = RenderView::Current();
    if (!Inside(screen, view.area)) return nullptr;
    auto canvases = Canvas::InDrawingOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject* hit = nullptr;
        HitTree((*it)->gameObject(), screen, view, hit);
        if (hit) return hit;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI() {
    Vector3 m = Input::mousePosition();
    return RaycastAt({m.x, m.y}) != nullptr;
}

void EventSystem::Process() {
    Vector3 m = Input::mousePosition();
    Vector2 at{m.x, m.y};
    if (Input::GetMouseButtonDown(0)) {
        held = true;
        GameObject* hit = RaycastAt(at);
        press = Press{};
        press.click = HandlerAbove(hit, [](PointerHandler& h) { return h.takesClicks(); });
        press.drag = HandlerAbove(hit, [](PointerHandler& h) { return h.takesDrags(); });
        press.downAt = press.last = at;
        if (PointerHandler* h = AsHandler(press.click)) h->OnPointerDown();
        return;
    }
    if (!held) return;
    bool moved = at.x != press.last.x || at.y != press.last.y;
    if (moved && !press.dragging && press.drag) {
        // Canvas pixels to screen pixels: at a scale of 1.5 the pointer must travel 15.
        float threshold = DRAG_THRESHOLD * ReferenceView::scale();
        if (std::hypot(at.x - press.downAt.x, at.y - press.downAt.y) >= threshold) {
            if (PointerHandler* h = AsHandler(press.click)) h->OnPointerUp();
            // With click empty, the release can no longer count as a click.
            press.click.reset();
            press.dragging = true;
            if (PointerHandler* h = AsHandler(press.drag)) {
                h->OnBeginDrag();
                h->OnDrag({at.x - press.downAt.x, at.y - press.downAt.y});
            }
            press.last = at;
            // The first OnDrag already covered the whole way from the press; without this the
            // block below would report movement again.
            moved = false;
        }
    }
    if (moved && press.dragging)
        if (PointerHandler* h = AsHandler(press.drag)) h->OnDrag({at.x - press.last.x, at.y - press.last.y});
    if (moved) press.last = at;

    if (Input::GetMouseButtonUp(0)) {
        held = false;
        // Work on a copy with the shared state already cleared, so a handler that calls Reset does
        // not disturb the calls still to come.
        Press ended = press;
        press = Press{};
        if (ended.dragging) {
            if (PointerHandler* h = AsHandler(ended.drag)) h->OnEndDrag();
        } else if (PointerHandler* h = AsHandler(ended.click)) {
            h->OnPointerUp();
            // The click is tested again because OnPointerUp has run since h was fetched.
            if (IsWithin(RaycastAt(at), ended.click.get()) && ended.click) h->OnPointerClick();
        }
    }
}

// Drops the press silently: no handler gets OnPointerUp or OnEndDrag.
void EventSystem::Reset() {
    press = Press{};
    held = false;
}
