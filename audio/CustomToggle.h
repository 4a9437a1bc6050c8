#pragma once

#include <functional>
#include <vector>

#include "engine/objects/Component.h"

// A two-state on/off widget: shows OnGroup or OffGroup and reports every state it is given through
// toggleDelegate, whose listeners the layout binds.
class CustomToggle : public Component {
public:
    class myToggleEvent {
    public:
        void AddListener(std::function<void(bool)> listener);
        void RemoveAllListeners();
        void Invoke(bool value) const;

    private:
        std::vector<std::function<void(bool)>> listeners;
    };

    myToggleEvent toggleDelegate;
    bool toggleState = false;
    Ref<GameObject> OnGroup;
    Ref<GameObject> OffGroup;

    // Bound to the widget's button.
    void Toggle();
    // Raises the event even when the state does not change.
    void SetToggle(bool enable);

private:
    void ShowState();
};
