/*
 * Tests points against a box scaled with its object, and numbers colliders in the order they are
 * made.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace {
std::uint64_t made = 0;
}

BoxCollider2D::BoxCollider2D() : serial(++made) {}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    Vector3 scale = transform().lossyScale();
    Vector3 centre = transform().TransformPoint({offset.x, offset.y, 0});
    // Absolute, so a negative scale still gives a positive half width.
    float halfW = std::abs(size.x * scale.x) * 0.5f;
    float halfH = std::abs(size.y * scale.y) * 0.5f;
    return std::abs(world.x - centre.x) <= halfW && std::abs(world.y - centre.y) <= halfH;
}
