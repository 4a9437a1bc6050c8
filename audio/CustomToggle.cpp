/*
 * Both ways of setting the state store it and switch the groups before raising the event, so
 * listeners see the finished change.
 */
#include "audio/CustomToggle.h"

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
