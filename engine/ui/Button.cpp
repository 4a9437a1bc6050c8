/*
 * Turns pointer and enable events into two flags, and follows each flag change with RefreshLook to
 * update the tint.
 */
#include "engine/ui/Button.h"

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    RefreshLook();
}

void Button::SetInteractable(bool value) {
    if (value == isInteractable) return;
    isInteractable = value;
    // Otherwise a button enabled again before the release would show pressedColor.
    if (!value) pressed = false;
    RefreshLook();
}

std::string Button::action() const {
    auto names = onClick.operations();
    return names.empty() ? std::string() : names.front();
}

void Button::OnPointerDown() {
    if (!isInteractable) return;
    pressed = true;
    RefreshLook();
}

void Button::OnPointerUp() {
    pressed = false;
    RefreshLook();
}

void Button::OnPointerClick() {
    // Checked again here, as the button may have been disabled since the press.
    if (isInteractable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnDisable() {
    pressed = false;
    RefreshLook();
}

void Button::RefreshLook() {
    // Disabled takes precedence over pressed.
    if (Graphic* g = targetGraphic.get())
        g->SetStateTint(!isInteractable ? disabledColor : pressed ? pressedColor : normalColor);
}
