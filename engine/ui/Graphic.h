#pragma once

#include "engine/core/Color.h"
#include "engine/objects/Component.h"

class DrawContext;
class RectTransform;

// A widget that draws in its RectTransform: the base of Image and Text. A raycast target takes
// pointer presses, so they do not reach what lies below it.
class Graphic : public Component {
public:
    Graphic() : Component(GRAPHIC) {}
    bool raycastTarget = true;

    Color color() const { return tint; }
    void SetColor(Color c);
    // Set by a Button for its pressed and disabled looks; multiplies the colour when drawn.
    Color stateTint() const { return state; }
    void SetStateTint(Color c);

    RectTransform* rectTransform() const;
    virtual void Draw(DrawContext& context) = 0;

protected:
    Color drawnColor() const { return {tint.r * state.r, tint.g * state.g, tint.b * state.b, tint.a * state.a}; }

    Color tint = Color::white();

private:
    Color state = Color::white();
};

template <>
inline constexpr Component::Role roleOf<Graphic> = Component::GRAPHIC;
