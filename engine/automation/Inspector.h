#pragma once

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Vector.h"

class GameObject;

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin top left
    Vector2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// How the console sees an object. Subsystems (widgets, sprites, text meshes) add what they know:
// extra fields for tree and find, a screen rectangle, and the button list.
class Inspector {
public:
    using Json = nlohmann::ordered_json;
    using Describer = std::function<void(GameObject&, Json&)>;
    using Locator = std::function<std::optional<ScreenRect>(GameObject&)>;
    struct ButtonInfo {
        bool isButton = false;
        std::string action;
        bool interactable = false;
    };
    using ButtonReader = std::function<ButtonInfo(GameObject&)>;

    static void AddDescriber(Describer describer);
    static void AddLocator(Locator locator);
    static void SetButtonReader(ButtonReader reader);

    static void Describe(GameObject& object, Json& into);
    // The object's screen rectangle if a subsystem knows it; otherwise a point at its position
    // as the main camera sees it.
    static ScreenRect Locate(GameObject& object);
    static ButtonInfo Button(GameObject& object);
    static bool hasButtons();
};
