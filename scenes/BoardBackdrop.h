#pragma once

#include "engine/objects/Component.h"

class MapController;
class Transform;

// Lays a backdrop tile under every cell that can hold a piece, once the level's map is loaded.
class BoardBackdrop : public Component {
public:
    MapController* mapController = nullptr;
    Transform* backdrop = nullptr;

protected:
    void Start() override;
};
