#pragma once

#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/ReferenceView.h"

class Camera;

// What a frame is drawn through: the main camera (or, without one, a camera at the origin with
// the default size) over a whole screen. The camera's 2 × orthographicSize units fill the height
// of the reference area, whose centre is where the eye looks; the rest of the screen shows more.
struct RenderView {
    Vector3 eye{0, 0, -10};
    float unitsPerPixel = 10.0f / ReferenceView::REFERENCE_HEIGHT;
    ReferenceView::Area area{0, 0, float(ReferenceView::REFERENCE_WIDTH), float(ReferenceView::REFERENCE_HEIGHT)};
    Vector2 centre{ReferenceView::REFERENCE_WIDTH * 0.5f, ReferenceView::REFERENCE_HEIGHT * 0.5f};
    Color background = Color::black();

    static RenderView Current();
    static RenderView Of(const Camera* camera, int screenWidth, int screenHeight);

    Vector2 WorldToScreen(Vector3 world) const {
        return {centre.x + (world.x - eye.x) / unitsPerPixel, centre.y - (world.y - eye.y) / unitsPerPixel};
    }
    // Where a rectangle of `worldSize` (signed: a negative scale mirrors) with its pivot at
    // `worldPivot`, turned `worldDegrees` counter-clockwise, lands on screen.
    struct Placement {
        ReferenceView::Area box;  // before turning
        float degrees = 0;  // clockwise on screen
        Vector2 centre;  // the pivot, from the box's top left
        bool flipX = false, flipY = false;
    };
    Placement Place(Vector3 worldPivot, Vector2 worldSize, Vector2 pivot, float worldDegrees) const {
        Vector2 at = WorldToScreen(worldPivot);
        float w = std::fabs(worldSize.x) / unitsPerPixel, h = std::fabs(worldSize.y) / unitsPerPixel;
        bool fx = worldSize.x < 0, fy = worldSize.y < 0;
        Vector2 c{(fx ? 1 - pivot.x : pivot.x) * w, (fy ? pivot.y : 1 - pivot.y) * h};
        return {{at.x - c.x, at.y - c.y, w, h}, -worldDegrees, c, fx, fy};
    }

    Vector3 ScreenToWorld(Vector2 screen, float z) const {
        return {eye.x + (screen.x - centre.x) * unitsPerPixel, eye.y - (screen.y - centre.y) * unitsPerPixel, z};
    }
};
