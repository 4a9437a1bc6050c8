#pragma once

#include "engine/core/Vector.h"

class BoxCollider2D;

class Physics2D {
public:
    // The topmost enabled collider under the point: the one with the lowest z, and of equal z the
    // one made last. Null when none.
    static BoxCollider2D* OverlapPoint(Vector2 world);
};
