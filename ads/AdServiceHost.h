#pragma once

#include "engine/objects/Component.h"

// Gives the ad service its frame step; sits on a kept object, so it runs in every scene.
class AdServiceHost : public Component {
protected:
    void Update() override;
};
