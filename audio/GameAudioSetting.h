#pragma once

#include "audio/CustomToggle.h"
#include "engine/objects/Component.h"

// The sound switch of the settings: shows the stored "AudioEnable" on its toggle whenever it is
// enabled, applies what the toggle reports and saves it when it changed.
class GameAudioSetting : public Component {
public:
    static bool AudioEnabling;  // the last sound setting read from the store
    Ref<CustomToggle> SoundToggle;

    // Bound in the layout to the toggle's event.
    void SetAudioEnable(bool enable);

protected:
    void OnEnable() override;
};
