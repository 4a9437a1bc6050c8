#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/objects/Component.h"

class DrawContext;

// The root of a tree of widgets. A canvas follows the main camera: it stands planeDistance in front
// of it and is scaled so that its pixels are the reference area's (480 × 800 of them cover the
// camera's view), which gives every widget a true world position. Its widgets are laid out in the
// screen's safe area, centred on the reference area: 480 × 800 on a screen of that shape, taller
// or wider elsewhere, so that a widget anchored to an edge keeps to that edge. Canvases are drawn
// among the world's sprites by their z, then sortingOrder; a world-space canvas stays where its
// transform puts it and lays its widgets out in 480 × 800.
class Canvas : public Component {
public:
    Canvas() : Component(CANVAS) {}
    int sortingOrder = 0;
    float planeDistance = 5;
    bool worldSpace = false;

    // Moves the canvas to where the camera wants it now, and re-places its widgets when the
    // screen's shape has changed.
    void Place();
    // The rectangle, in canvas pixels, that widgets without a widget above them lie in.
    Vector2 layoutSize() const;
    // Draws every active widget below it, parents before children.
    void Draw(DrawContext& context);

    // Enabled canvases that no other canvas holds, active scene first, then the kept objects, in
    // tree order; each placed for this moment.
    static std::vector<Canvas*> Roots();
    // The same, in drawing order (far first, then sortingOrder, then tree order).
    static std::vector<Canvas*> InDrawingOrder();

protected:
    void OnEnable() override;
    void Update() override;

private:
    mutable Vector2 laidOutIn{0, 0};  // the layout size the widgets were last placed in; none yet
};

template <>
inline constexpr Component::Role roleOf<Canvas> = Component::CANVAS;
