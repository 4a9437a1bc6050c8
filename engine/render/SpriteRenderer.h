#pragma once

#include "engine/core/Color.h"
#include "engine/objects/Component.h"

struct Sprite;

// Draws a sprite at its object's transform. Renderers are drawn by decreasing world z (far first:
// the camera looks down +z, so a lower z is nearer), then by sortingOrder.
class SpriteRenderer : public Component {
public:
    SpriteRenderer() : Component(SPRITE_RENDERER) {}
    const Sprite* sprite() const { return currentSprite; }
    void SetSprite(const Sprite* s);
    Color color() const { return tint; }
    void SetColor(Color c);
    int sortingOrder() const { return order; }
    void SetSortingOrder(int value);

private:
    const Sprite* currentSprite = nullptr;
    Color tint = Color::white();
    int order = 0;
};

template <>
inline constexpr Component::Role roleOf<SpriteRenderer> = Component::SPRITE_RENDERER;
