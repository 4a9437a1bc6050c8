/*
 * Lists cameras in the order they were enabled and converts between screen pixels and world units.
 * Both conversions measure from the reference area's centre, where the camera's position appears,
 * so a change to one needs its inverse in the other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/render/ReferenceView.h"

namespace {
std::vector<Ref<Camera>> enabledCameras;
}

Camera* Camera::main() {
    for (auto& c : enabledCameras)
        if (c) return c.get();
    return nullptr;
}

void Camera::OnEnable() { enabledCameras.emplace_back(this); }

void Camera::OnDisable() {
    // Empty references are swept out along with this camera.
    std::erase_if(enabledCameras, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

// The camera's height fills the reference area's; the screen around it shows more world.
float Camera::unitsPerPixel() const { return 2 * orthographicSize / ReferenceView::reference().height; }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 eye = transform().position();
    ReferenceView::Area a = ReferenceView::reference();
    float k = unitsPerPixel();
    // Screen y grows downward, hence the minus. With orthographicSize 5 and a reference height of
    // 800, k is 0.0125, so 80 pixels above the centre is 1 unit above the eye.
    return {eye.x + (screen.x - (a.x + a.width * 0.5f)) * k, eye.y - (screen.y - (a.y + a.height * 0.5f)) * k,
            eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 eye = transform().position();
    ReferenceView::Area a = ReferenceView::reference();
    float k = unitsPerPixel();
    return {a.x + a.width * 0.5f + (world.x - eye.x) / k, a.y + a.height * 0.5f - (world.y - eye.y) / k,
            world.z - eye.z};
}
