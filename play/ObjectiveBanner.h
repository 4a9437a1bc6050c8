#pragma once

#include <string>

#include "engine/objects/Component.h"

class ObjectiveController;
class Text;

// The banner that opens a level: what to do and within which limit, with the required counts.
class ObjectiveBanner : public Component {
public:
    Text* ObjectiveText = nullptr;
    ObjectiveController* objectiveController = nullptr;

    void SetText(const std::string& text);
    // Shows the required counts; the banner is never refreshed.
    void InitObjectives();
};
