#pragma once

#include <cmath>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// The pieces the map's road is laid of, read back from the widgets: each piece's two points in the
// road widget's frame (its rounded ends reach half its width past them), its width and its tint.
struct RoadPiece {
    Vector2 from, to;
    float width;
    Color tint;

    static std::vector<RoadPiece> Read(const GameObject& road, const char* name) {
        std::vector<RoadPiece> pieces;
        for (const auto& child : road.children()) {
            if (child->name() != name) continue;
            auto* rect = child->GetComponent<RectTransform>();
            const float width = rect->sizeDelta().y;
            const float half = (rect->sizeDelta().x - width) / 2;
            const float turn = child->transform().localEulerAngles().z / 57.29578f;
            const Vector2 along{std::cos(turn) * half, std::sin(turn) * half};
            const Vector2 centre = rect->anchoredPosition();
            pieces.push_back({centre - along, centre + along, width, child->GetComponent<Image>()->color()});
        }
        return pieces;
    }
    static float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};
