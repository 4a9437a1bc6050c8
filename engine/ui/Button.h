#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/objects/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/WidgetEvent.h"

// A push button. A click (press and release over it) runs onClick while it is interactable; a
// button that is not interactable still takes the press, so nothing below it gets it. Its target
// graphic (its own Graphic when the layout names none) shows the pressed and disabled looks.
class Button : public Component, public PointerHandler {
public:
    WidgetEvent<> onClick;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return isInteractable; }
    void SetInteractable(bool value);
    bool isPressed() const { return pressed; }
    // The operation the click is bound to (the first one); empty when none is.
    std::string action() const;

    bool takesClicks() const override { return true; }
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerClick() override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void RefreshLook();

    bool isInteractable = true;
    bool pressed = false;
};
