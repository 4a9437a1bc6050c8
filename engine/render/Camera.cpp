#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/render/Screen.h"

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
    std::erase_if(enabledCameras, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

float Camera::unitsPerPixel() const { return 2 * orthographicSize / float(Screen::height()); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 eye = transform().position();
    float k = unitsPerPixel();
    return {eye.x + (screen.x - Screen::width() * 0.5f) * k, eye.y - (screen.y - Screen::height() * 0.5f) * k,
            eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 eye = transform().position();
    float k = unitsPerPixel();
    return {Screen::width() * 0.5f + (world.x - eye.x) / k, Screen::height() * 0.5f - (world.y - eye.y) / k,
            world.z - eye.z};
}
