#pragma once

#include <string>
#include <vector>

#include "engine/objects/Component.h"

// Loads atlases a scene will need later once the first frame is on screen, so that they decode
// while the player looks at it and never delay it. Without threads it decodes one a frame.
class AtlasPreloader : public Component {
public:
    std::vector<std::string> atlases;

protected:
    void Update() override;

private:
    bool loaded = false;
    bool finished = false;
};
