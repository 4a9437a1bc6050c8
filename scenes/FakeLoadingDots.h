#pragma once

#include <string>

#include "engine/objects/Component.h"

class Text;

// Writes its caption followed by one to three dots, changing a few times a second, so a waiting
// screen visibly lives.
class FakeLoadingDots : public Component {
public:
    static constexpr float STEP_SECONDS = 0.25f;

    Text* label = nullptr;
    std::string caption = "LOADING";

protected:
    void Update() override;
};
