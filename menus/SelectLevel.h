#pragma once

#include <array>

#include "engine/objects/Component.h"

class GameObject;
class Text;

// A level button on the map: its number, whether it can be played and the stars won on it.
class SelectLevel : public Component {
public:
    int ID = 1;
    Text* MapName = nullptr;
    GameObject* StarContainer = nullptr;
    std::array<GameObject*, 3> Stars{};

    void SetLevel(int id);
    // The click of an unlocked button: remembers the level and queues its play dialog.
    void Select();
};
