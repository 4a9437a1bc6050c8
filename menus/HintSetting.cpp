#include "menus/HintSetting.h"

#include "play/HintController.h"

void HintSetting::OnEnable() {
    if (HintToggle) HintToggle->SetToggle(HintController::Enabled());
}

void HintSetting::SetHintEnable(bool enable) {
    // Showing the stored state writes nothing; only a change is saved.
    if (enable != HintController::Enabled()) HintController::SetEnabled(enable);
}
