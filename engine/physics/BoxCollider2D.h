#pragma once

#include <cstdint>

#include "engine/core/Vector.h"
#include "engine/objects/Component.h"

// An axis-aligned box around its object's position, scaled with the object.
class BoxCollider2D : public Component {
public:
    Vector2 size{1, 1};
    Vector2 offset;

    BoxCollider2D();
    bool OverlapPoint(Vector2 world) const;
    // Rises with every collider made; breaks ties between colliders at the same depth.
    std::uint64_t creationOrder() const { return serial; }

private:
    std::uint64_t serial;
};
