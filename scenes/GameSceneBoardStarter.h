#pragma once

#include "engine/objects/Component.h"

class MapController;
class Transform;

// Sets the current level's board up when the game scene starts: its limit and objectives, its
// map and first pieces, and a backdrop tile under every cell that can hold a piece.
class GameSceneBoardStarter : public Component {
public:
    MapController* mapController = nullptr;
    Transform* backdrop = nullptr;

protected:
    void Start() override;
};
