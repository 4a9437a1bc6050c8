#include "audio/CustomToggle.h"

void CustomToggle::myToggleEvent::AddListener(std::function<void(bool)> listener) {
    if (listener) listeners.push_back(std::move(listener));
}

void CustomToggle::myToggleEvent::RemoveAllListeners() { listeners.clear(); }

void CustomToggle::myToggleEvent::Invoke(bool value) const {
    // A copy, so a listener may add or remove listeners without breaking this call.
    auto current = listeners;
    for (const auto& listener : current) listener(value);
}

void CustomToggle::Toggle() {
    toggleState = !toggleState;
    ShowState();
    toggleDelegate.Invoke(toggleState);
}

void CustomToggle::SetToggle(bool enable) {
    toggleState = enable;
    ShowState();
    toggleDelegate.Invoke(toggleState);
}

void CustomToggle::ShowState() {
    if (OnGroup) OnGroup->SetActive(toggleState);
    if (OffGroup) OffGroup->SetActive(!toggleState);
}
