#pragma once

#include <string>

#include "engine/core/Vector.h"

// A picture: a rectangle of a baked atlas, with its pivot and scale in the world.
struct Sprite {
    std::string name;
    int texture = -1;  // the atlas it sits in, as SpriteAtlas numbers them
    int x = 0, y = 0, width = 0, height = 0;  // pixels in the atlas, origin top left
    Vector2 pivot{0.5f, 0.5f};  // normalized, origin bottom left
    float pixelsPerUnit = 100;
    // Every pixel fully opaque (a backdrop): drawn without blending, known once its atlas is decoded.
    bool opaque = false;
    // Every pixel the same: at any size, any part of it is the same picture.
    bool uniform = false;

    // Size in world units.
    Vector2 size() const { return {float(width) / pixelsPerUnit, float(height) / pixelsPerUnit}; }
};
