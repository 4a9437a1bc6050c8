#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/objects/Component.h"

class GameObject;
class GameplayController;
class MapController;

// Until level 1 is won or the guide has been seen (no winning score stored, no seen key), a hand
// draws the best first chain over the board once the opening banner has gone, again and again,
// until the player's first chain; then it goes for good. It only shows a picture: it draws no
// random number and changes no rule.
class FirstLevelGuide : public Component {
public:
    static constexpr int LEVEL = 1;
    static constexpr float STEP_TIME = 0.45f;  // seconds from one cell of the chain to the next
    static constexpr float REST_TIME = 0.7f;   // on the last cell before it starts again

    // Filled by the layout: the hand, inactive, over the board.
    GameObject* hand = nullptr;

    bool showing() const;
    const std::vector<Vector3>& path() const { return cells; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Begin();
    void Done();

    GameplayController* gameplay = nullptr;
    MapController* map = nullptr;
    bool wanted = false;
    std::vector<Vector3> cells;  // the chain's cell centres, in the board's space
    float clock = 0;
};
