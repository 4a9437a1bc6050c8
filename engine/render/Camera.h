#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/objects/Component.h"

// An orthographic camera looking down +z from its object's position. The reference area of the
// screen shows 2 × orthographicSize world units of height, 480:800 wide; the screen beyond it
// shows more of the world at the same scale.
class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.1f, 0.1f, 0.15f, 1};

    // The first enabled camera of the active scene or the kept objects.
    static Camera* main();

    // Screen pixels (origin top left, y down) to world, at the camera's z plus screen.z.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // World units per screen pixel.
    float unitsPerPixel() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
