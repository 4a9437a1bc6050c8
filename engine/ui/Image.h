#pragma once

#include "engine/ui/Graphic.h"

struct Sprite;

// A sprite stretched over its rectangle; with no sprite, a plain block of its colour (a backdrop or
// a screen-covering layer). preserveAspect fits the sprite inside the rectangle instead.
class Image : public Graphic {
public:
    bool preserveAspect = false;

    const Sprite* sprite() const { return picture; }
    void SetSprite(const Sprite* s);

    void Draw(DrawContext& context) override;

private:
    const Sprite* picture = nullptr;
};
