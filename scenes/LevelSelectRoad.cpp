#include "LevelSelectRoad.h"

#include <cmath>

#include "LayoutWidgets.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"

namespace {
constexpr float DEGREES_PER_RADIAN = 57.29578f;
// Fine enough that a step is much shorter than a piece.
constexpr int STEPS_PER_STRETCH = 64;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Both ends of the road continue straight on past their last stop.
Vector2 StopOrBeyond(const std::vector<LevelSelectRoad::Stop>& stops, std::ptrdiff_t i) {
    const auto last = std::ptrdiff_t(stops.size()) - 1;
    if (i < 0) return stops[0].at * 2 - stops[1].at;
    if (i > last) return stops[std::size_t(last)].at * 2 - stops[std::size_t(last - 1)].at;
    return stops[std::size_t(i)].at;
}

void LayPiece(GameObject* road, const char* name, Vector2 from, Vector2 to, float width, Color tint) {
    const Vector2 along = to - from;
    const float length = Length(along);
    // The rounded ends reach past both points, so neighbouring pieces overlap at every bend.
    GameObject* piece = LayoutWidgets::Centred(road, name, (from + to) * 0.5f, {length + width, width});
    piece->transform().SetLocalEulerAngles({0, 0, std::atan2(along.y, along.x) * DEGREES_PER_RADIAN});
    Image* image = LayoutWidgets::AddImage(piece, "map_road");
    image->preserveAspect = false;
    image->SetColor(tint);
}
}

Vector2 LevelSelectRoad::PointOnCurve(const std::vector<Stop>& stops, std::size_t i, float t) {
    const auto at = std::ptrdiff_t(i);
    const Vector2 p0 = StopOrBeyond(stops, at - 1), p1 = StopOrBeyond(stops, at), p2 = StopOrBeyond(stops, at + 1),
                  p3 = StopOrBeyond(stops, at + 2);
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

void LevelSelectRoad::Lay(GameObject* road, const std::vector<Stop>& stops) {
    if (stops.size() < 2) return;
    struct Piece {
        Vector2 from, to;
        const Stop* stop;
    };
    std::vector<Piece> pieces;
    // Walks each stretch in fine steps and cuts a piece just before it would grow too long.
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        Vector2 from = stops[i].at;
        Vector2 last = from;
        for (int k = 1; k <= STEPS_PER_STRETCH; ++k) {
            const Vector2 next = PointOnCurve(stops, i, float(k) / float(STEPS_PER_STRETCH));
            if (Length(next - from) > PIECE_LENGTH && last != from) {
                pieces.push_back({from, last, &stops[i]});
                from = last;
            }
            last = next;
        }
        pieces.push_back({from, stops[i + 1].at, &stops[i]});
    }
    for (const Piece& piece : pieces) LayPiece(road, "Kerb", piece.from, piece.to, KERB_WIDTH, piece.stop->kerb);
    for (const Piece& piece : pieces) LayPiece(road, "Surface", piece.from, piece.to, SURFACE_WIDTH, piece.stop->surface);
}
