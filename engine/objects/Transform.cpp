/*
 * Derives world position, rotation and scale by walking up the parents on each call, with nothing
 * cached. The world setters convert their value through the parent and end in the local setters,
 * which ask for a redraw when the value differs. A point goes to the world by scale, turn and
 * shift at each level, and comes back by undoing these in reverse.
 */
#include "engine/objects/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/Redraw.h"
#include "engine/objects/GameObject.h"

namespace {
// Turns about z only and leaves z as it is: (1, 0, 5) by 90 degrees gives about (0, 1, 5).
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero scale has no inverse; 0 keeps infinities and NaN out of the positions and scales computed
// from it.
float SafeInverse(float v) { return v == 0 ? 0 : 1 / v; }

// Looks at the object itself and then at each ancestor, so a canvas anywhere above counts.
bool InCanvas(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& c : o->allComponents())
            if (c->Is(Component::CANVAS)) return true;
    return false;
}
}

void Transform::SetLocalPosition(Vector3 v) {
    if (v == localPos) return;
    localPos = v;
    Redraw::RequestMoved(InCanvas(owner));
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    if (degrees == localEuler) return;
    localEuler = degrees;
    Redraw::RequestMoved(InCanvas(owner));
}

void Transform::SetLocalScale(Vector3 v) {
    if (v == scale) return;
    scale = v;
    Redraw::RequestMoved(InCanvas(owner));
}

Transform* Transform::parent() const {
    GameObject* p = owner.parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // With scale 2, angle 90 and position (10, 0), the local point (1, 0) becomes (2, 0), then
    // about (0, 2), then (10, 2).
    Vector3 inParent = localPos + Rotate(Vector3::Scale(local, scale), localEuler.z);
    Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* p = parent();
    // The outermost parent was applied last, so the recursion undoes it first.
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vector3 v = Rotate(inParent - localPos, -localEuler.z);
    return {v.x * SafeInverse(scale.x), v.y * SafeInverse(scale.y), v.z * SafeInverse(scale.z)};
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPos) : localPos;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Vector3 Transform::eulerAngles() const {
    Transform* p = parent();
    // Angles add up per axis: a parent at 30 and a child at 45 give 75.
    return p ? p->eulerAngles() + localEuler : localEuler;
}

void Transform::SetEulerAngles(Vector3 degrees) {
    Transform* p = parent();
    SetLocalEulerAngles(p ? degrees - p->eulerAngles() : degrees);
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), scale) : scale;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Read before Reparent, because all three are derived through the parent that it changes.
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    Vector3 worldScale = lossyScale();
    owner.Reparent(newParent ? &newParent->gameObject() : nullptr);
    if (!worldPositionStays) return;
    SetPosition(worldPos);
    SetEulerAngles(worldEuler);
    Transform* p = parent();
    if (p) {
        // With a parent scale of 2, a world scale of 3 needs a local 1.5; an axis the parent
        // scales to 0 gets 0.
        Vector3 ps = p->lossyScale();
        SetLocalScale({worldScale.x * SafeInverse(ps.x), worldScale.y * SafeInverse(ps.y), worldScale.z * SafeInverse(ps.z)});
    } else {
        SetLocalScale(worldScale);
    }
}

int Transform::childCount() const { return int(owner.children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& kids = owner.children();
    if (index < 0 || index >= int(kids.size())) return nullptr;
    return &kids[std::size_t(index)]->transform();
}

Transform* Transform::Find(std::string_view name) const {
    GameObject* child = owner.FindChild(name);
    return child ? &child->transform() : nullptr;
}
