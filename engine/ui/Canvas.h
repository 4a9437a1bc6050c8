#pragma once

#include <vector>

#include "engine/objects/Component.h"

class DrawContext;

// The root of a tree of widgets. A canvas follows the main camera: it stands planeDistance in front
// of it and is scaled so that its 480 × 800 pixels cover the camera's view exactly, which gives
// every widget a true world position. Canvases are drawn among the world's sprites by their z,
// then sortingOrder; a world-space canvas stays where its transform puts it.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    float planeDistance = 5;
    bool worldSpace = false;

    // Moves the canvas to where the camera wants it now.
    void Place();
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
};
