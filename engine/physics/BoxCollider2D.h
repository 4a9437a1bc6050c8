#pragma once

#include "engine/core/Vector.h"
#include "engine/objects/Component.h"

// An axis-aligned box around its object's position, scaled with the object.
class BoxCollider2D : public Component {
public:
    Vector2 size{1, 1};
    Vector2 offset;

    bool OverlapPoint(Vector2 world) const;
};
