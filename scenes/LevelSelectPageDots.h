#pragma once

#include <vector>

#include "engine/objects/Component.h"

class Image;
class ScrollRect;
class Text;

// The row of dots under the map: the dot of the page nearest the view is lit, and the caption
// names that page's levels.
class LevelSelectPageDots : public Component {
public:
    ScrollRect* scroll = nullptr;
    std::vector<Image*> dots;
    Text* caption = nullptr;
    int levelsPerPage = 24;

protected:
    void Update() override;
};
