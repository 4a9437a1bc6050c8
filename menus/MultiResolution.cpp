/*
 * Stretches or narrows the transform by the ratio of the real screen width to the width a 480:800
 * screen of the same height would have.
 */
#include "menus/MultiResolution.h"

#include "engine/core/Log.h"
#include "engine/objects/Transform.h"
#include "engine/render/Screen.h"

float MultiResolution::BASE_WIDTH = 480;
float MultiResolution::BASE_HEIGHT = 800;

void MultiResolution::Start() {
    m_tranform = &transform();
    setScale();
}

void MultiResolution::setScale() {
    if (!m_tranform) return;
    // At 720 × 1280 this is 0.6 * 1280 = 768, giving a scale of 720 / 768 = 0.9375.
    baseRatio = BASE_WIDTH / BASE_HEIGHT * float(Screen::height());
    if (baseRatio <= 0 || Screen::width() <= 0) {
        Log::Warning("The screen has no size yet: the layout keeps its width");
        return;
    }
    percentScale = float(Screen::width()) / baseRatio;
    Vector3 scale = m_tranform->localScale();
    // Multiplies the present scale, so a second call would compound the first.
    m_tranform->SetLocalScale({scale.x * percentScale, scale.y, scale.z});
}
