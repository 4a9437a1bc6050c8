/*
 * Fits each canvas to the main camera and the screen, then finds the outermost canvases and draws
 * their trees. Place runs on enable, on every update and again from Roots, so callers of Roots and
 * InDrawingOrder get positions for the camera as it stands at that moment. DrawTree shares its
 * walking order with HitTree in the event system; change one and presses no longer match what is
 * seen.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {
// Below an active object, a child is active in the hierarchy when it is active itself.
void DrawTree(GameObject& object, DrawContext& context) {
    // Only noted in the loop and pushed after it, so graphics on the scroll view's own object are
    // drawn unclipped.
    ScrollRect* clip = nullptr;
    for (const auto& c : object.allComponents()) {
        if (auto* g = GameObject::As<Graphic>(c.get()); g && g->enabled()) g->Draw(context);
        if (auto* s = GameObject::As<ScrollRect>(c.get()); s && s->enabled() && s->clipsContent) clip = s;
    }
    // A scroll view shows its content only inside its viewport.
    if (clip) context.PushClip(clip->ViewportScreenRect(context.view()));
    for (const auto& child : object.children())
        if (child->activeSelf()) DrawTree(*child, context);
    if (clip) context.PopClip();
}

Vector2 SafeAreaSize() {
    ReferenceView::Edges safe = ReferenceView::safeExtra();
    return {ReferenceView::REFERENCE_WIDTH + safe.left + safe.right, ReferenceView::REFERENCE_HEIGHT + safe.top + safe.bottom};
}

void FindRoots(GameObject& object, std::vector<Canvas*>& out) {
    if (auto* c = object.GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        // Stop here: a nested canvas is drawn with the outer tree, and listing it too would draw
        // it twice.
        return;
    }
    for (const auto& child : object.children())
        if (child->activeSelf()) FindRoots(*child, out);
}
}

void Canvas::OnEnable() {
    // Widgets get their input in the drawing phase, headless too.
    Renderer::InstallDrawPhase();
    Place();
}
void Canvas::Update() { Place(); }

void Canvas::Place() {
    if (worldSpace) return;
    Camera* camera = Camera::main();
    Vector3 eye = camera ? camera->transform().position() : Vector3{0, 0, -10};
    // World units per canvas pixel: with an orthographicSize of 5 and a height of 800, 2 * 5 / 800
    // = 0.0125.
    float k = 2 * (camera ? camera->orthographicSize : 5.0f) / float(ReferenceView::REFERENCE_HEIGHT);
    transform().SetPosition({eye.x, eye.y, eye.z + planeDistance});
    transform().SetLocalEulerAngles(Vector3::zero());
    transform().SetLocalScale({k, k, 1});
    Vector2 size = SafeAreaSize();
    Vector2 before = layoutSize();
    if (size.x == before.x && size.y == before.y) return;
    // The new size is stored inside the callback because RelayoutBelow must first read the
    // anchored positions against the old one.
    RectTransform::RelayoutBelow(gameObject(), [&] { laidOutIn = size; });
}

Vector2 Canvas::layoutSize() const {
    if (worldSpace) return {float(ReferenceView::REFERENCE_WIDTH), float(ReferenceView::REFERENCE_HEIGHT)};
    // The first widget placed fixes the size the tree is laid out in, until Place sees the screen change.
    if (laidOutIn.x == 0) laidOutIn = SafeAreaSize();
    return laidOutIn;
}

void Canvas::Draw(DrawContext& context) {
    if (gameObject().activeInHierarchy()) DrawTree(gameObject(), context);
}

std::vector<Canvas*> Canvas::Roots() {
    std::vector<Canvas*> roots;
    for (Scene* scene : {World::activeScene(), &World::keptObjects()})
        if (scene)
            for (const auto& root : scene->roots())
                if (root->activeInHierarchy()) FindRoots(*root, roots);
    for (Canvas* c : roots) c->Place();
    return roots;
}

std::vector<Canvas*> Canvas::InDrawingOrder() {
    auto roots = Roots();
    // Larger z is farther and goes first; the stable sort keeps tree order for full ties.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        float za = a->transform().position().z, zb = b->transform().position().z;
        if (za != zb) return za > zb;
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}
