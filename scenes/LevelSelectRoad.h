#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

class GameObject;

// The road through the map's levels: a smooth curve through every stop in order, laid as short
// overlapping capsules of one picture, first all of its kerb and then all of its surface, so that no
// joint shows. A stop's colours hold for the stretch that leaves it.
class LevelSelectRoad {
public:
    struct Stop {
        Vector2 at;  // canvas pixels, in the road widget's own frame
        Color surface;
        Color kerb;
    };
    static constexpr float SURFACE_WIDTH = 24;
    static constexpr float KERB_WIDTH = 34;
    // Longest straight piece of the curve.
    static constexpr float PIECE_LENGTH = 18;

    // Lays the road as children of `road`, a widget.
    static void Lay(GameObject* road, const std::vector<Stop>& stops);
    // The curve between stops `i` and `i` + 1 at `t` in 0..1: through both stops, leaving each
    // in the direction from the stop before it to the stop after it.
    static Vector2 PointOnCurve(const std::vector<Stop>& stops, std::size_t i, float t);
};
