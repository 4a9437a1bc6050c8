#pragma once

#include <array>

#include "engine/core/Color.h"
#include "engine/objects/Component.h"

class GameObject;
class Text;

// A level button on the map: its number, whether it can be played and the stars won on it.
class SelectLevel : public Component {
public:
    // A locked button still shows its number, this faint.
    static inline const Color LOCKED_NUMBER_TINT{0.55f, 0.6f, 0.7f, 0.6f};

    int ID = 1;
    Text* MapName = nullptr;
    GameObject* StarContainer = nullptr;
    std::array<GameObject*, 3> Stars{};

    void SetLevel(int id);
    // The click of an unlocked button: remembers the level and queues its play dialog.
    void Select();
};
