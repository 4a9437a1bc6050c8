#pragma once

#include "audio/CustomToggle.h"
#include "engine/objects/Component.h"

// The hint switch of the home menu: shows whether hints are on whenever it is enabled, and saves
// what the toggle reports. A store that never had the switch means on.
class HintSetting : public Component {
public:
    Ref<CustomToggle> HintToggle;

    // Bound in the layout to the toggle's event.
    void SetHintEnable(bool enable);

protected:
    void OnEnable() override;
};
