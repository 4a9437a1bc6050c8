#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class GameObject;

// A water cell: it shows an edge only where its neighbour is not water.
class WaterCell : public Component {
public:
    Ref<GameObject> TopBorder;
    Ref<GameObject> LeftBorder;
    Ref<GameObject> RightBorder;
    Ref<GameObject> BottomBorder;

    void SetupCell(int ID, int top, int left, int right, int bot);
};
