/*
 * Checks the shape and the colours of the road drawn through a list of stops. The curve is first
 * tested as plain arithmetic, one segment from each stop to the next; then the road is laid as
 * widgets, which RoadPiece::Read turns back into ends, widths and tints to compare with the same
 * stops.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/objects/GameObject.h"
#include "scenes/LayoutWidgets.h"
#include "scenes/LevelSelectRoad.h"
#include "support/EngineTest.h"
#include "support/RoadPieces.h"

namespace {
using Stop = LevelSelectRoad::Stop;
// The tests compare only the blue channel, so it has to differ within each pair: 0.6 against 1 for
// the surface, 0.1 against 0.6 for the kerb.
const Color SAND{1, 0.9f, 0.6f, 1}, BROWN{0.5f, 0.3f, 0.1f, 1}, SNOW{0.9f, 0.95f, 1, 1}, SLATE{0.3f, 0.4f, 0.6f, 1};

// A road of four stops with a hairpin, and the two colours it changes between at the third stop.
class LevelSelectRoadTest : public EngineTest {
protected:
    // Each stop gives its place, its surface colour and its kerb colour. The road reaches the
    // third stop from the left and leaves it at a right angle.
    std::vector<Stop> stops{{{0, 0}, SAND, BROWN}, {{88, 10}, SAND, BROWN}, {{176, 0}, SNOW, SLATE}, {{176, 116}, SNOW, SLATE}};

    static float Distance(Vector2 a, Vector2 b) { return RoadPiece::Distance(a, b); }
};

TEST_F(LevelSelectRoadTest, TheCurvePassesThroughEveryStopInOrder) {
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        EXPECT_LT(Distance(LevelSelectRoad::PointOnCurve(stops, i, 0), stops[i].at), 1e-3f) << i;
        EXPECT_LT(Distance(LevelSelectRoad::PointOnCurve(stops, i, 1), stops[i + 1].at), 1e-3f) << i;
    }
    // The hairpin swings out past its corner instead of turning on the spot.
    EXPECT_GT(LevelSelectRoad::PointOnCurve(stops, 2, 0.5f).x, 176);
}

TEST_F(LevelSelectRoadTest, TheRoadIsOneUnbrokenChainOfShortPiecesKerbBelowSurface) {
    GameObject* road = LayoutWidgets::Widget(nullptr, "Road", {0.5f, 0.5f}, {0, 0}, {400, 300});
    LevelSelectRoad::Lay(road, stops);
    ASSERT_EQ(road->children().front()->name(), "Kerb") << "the kerb is drawn first";
    const std::vector<RoadPiece> kerb = RoadPiece::Read(*road, "Kerb");
    const std::vector<RoadPiece> surface = RoadPiece::Read(*road, "Surface");
    ASSERT_EQ(kerb.size(), surface.size());
    // Four stops make three stretches, each of at least two pieces.
    ASSERT_GE(surface.size(), 3u * 2);
    EXPECT_EQ(road->children().size(), kerb.size() * 2);

    EXPECT_LT(Distance(surface.front().from, stops.front().at), 0.01f);
    EXPECT_LT(Distance(surface.back().to, stops.back().at), 0.01f);
    // Counts the stops reached, the first included, so it is also the index of the next stop.
    int stopsPassed = 1;
    for (std::size_t k = 0; k < surface.size(); ++k) {
        const RoadPiece& piece = surface[k];
        EXPECT_FLOAT_EQ(piece.width, LevelSelectRoad::SURFACE_WIDTH);
        EXPECT_FLOAT_EQ(kerb[k].width, LevelSelectRoad::KERB_WIDTH);
        EXPECT_LE(Distance(piece.from, piece.to), LevelSelectRoad::PIECE_LENGTH + 0.5f) << k;
        if (k > 0) {
            EXPECT_LT(Distance(surface[k - 1].to, piece.from), 0.01f) << "a gap before piece " << k;
        }
        // The stretch that leaves a stop wears that stop's colours.
        const bool leavesTheThird = stopsPassed >= 3;
        EXPECT_EQ(piece.tint.b, leavesTheThird ? SNOW.b : SAND.b) << k;
        EXPECT_EQ(kerb[k].tint.b, leavesTheThird ? SLATE.b : BROWN.b) << k;
        // Counted after the colour checks, because the piece that ends at a stop still wears the
        // colours of the stop before it. The piece reaching the third stop raises the count from 2
        // to 3, and the next one must be snow.
        if (Distance(piece.to, stops[std::size_t(stopsPassed)].at) < 0.01f) ++stopsPassed;
    }
    EXPECT_EQ(stopsPassed, int(stops.size()));
}
}
