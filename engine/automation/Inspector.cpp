/*
 * Gathers what subsystems know about an object through callbacks they register. All describers run
 * in the order they were added, so a later one can overwrite a field; locators are asked in order
 * until one gives a rectangle; there is a single button reader, and setting another replaces it.
 */
#include "engine/automation/Inspector.h"

#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"

namespace {
std::vector<Inspector::Describer> describers;
std::vector<Inspector::Locator> locators;
Inspector::ButtonReader buttonReader;
}

void Inspector::AddDescriber(Describer describer) { describers.push_back(std::move(describer)); }
void Inspector::AddLocator(Locator locator) { locators.push_back(std::move(locator)); }
void Inspector::SetButtonReader(ButtonReader reader) { buttonReader = std::move(reader); }

void Inspector::Describe(GameObject& object, Json& into) {
    for (auto& d : describers) d(object, into);
}

ScreenRect Inspector::Locate(GameObject& object) {
    for (auto& locate : locators)
        if (auto rect = locate(object)) return *rect;
    Vector3 p = object.transform().position();
    if (Camera* camera = Camera::main()) p = camera->WorldToScreenPoint(p);
    // With no size, the rectangle's centre is the point itself. Without a main camera the world
    // position is passed on unconverted.
    return {p.x, p.y, 0, 0};
}

Inspector::ButtonInfo Inspector::Button(GameObject& object) { return buttonReader ? buttonReader(object) : ButtonInfo{}; }
bool Inspector::hasButtons() { return bool(buttonReader); }
