#pragma once

#include "engine/objects/Component.h"
#include "engine/ui/WidgetEvent.h"

// A two-state on/off widget: shows OnGroup or OffGroup and reports every state it is given through
// toggleDelegate, whose listeners the layout binds.
class CustomToggle : public Component {
public:
    // Listeners carry the name of the operation they call, as a button's do.
    class myToggleEvent : public WidgetEvent<bool> {};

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
