#pragma once

#include "engine/objects/Component.h"

class Transform;

// Fits a layout drawn for a 480 × 800 screen to the real screen's width: only the horizontal
// scale changes, once, when the component starts.
class MultiResolution : public Component {
public:
    static float BASE_WIDTH;
    static float BASE_HEIGHT;

    Transform* m_tranform = nullptr;
    float baseRatio = 0;
    float percentScale = 1;

    void setScale();

protected:
    void Start() override;
};
