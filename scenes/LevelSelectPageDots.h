#pragma once

#include <vector>

#include "engine/objects/Component.h"

class Image;
class ScrollRect;

// The row of dots under the map: the dot of the page nearest the view is lit.
class LevelSelectPageDots : public Component {
public:
    ScrollRect* scroll = nullptr;
    std::vector<Image*> dots;

protected:
    void Update() override;
};
