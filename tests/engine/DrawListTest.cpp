#include <SDL.h>

#include <vector>

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"

namespace {
// A picture drawn scaled (so drawn whole) at `x, y`, `size` pixels square, on a 480 × 800 screen.
DrawOp Scaled(float x, float y, float size) {
    DrawOp op;
    op.src = {0, 0, 10, 10};
    op.dst = {x, y, size, size};
    op.blend = SDL_BLENDMODE_BLEND;
    op.color = {255, 255, 255, 255};
    op.clip = {0, 0, 480, 800};
    return op;
}

long Pixels(const std::vector<SDL_Rect>& areas) {
    long n = 0;
    for (const SDL_Rect& a : areas) n += long(a.w) * long(a.h);
    return n;
}

bool Holds(const std::vector<SDL_Rect>& areas, const SDL_Rect& r) {
    long covered = 0;
    for (const SDL_Rect& a : areas) {
        SDL_Rect i;
        if (SDL_IntersectRect(&a, &r, &i)) covered += long(i.w) * long(i.h);
    }
    return covered == long(r.w) * long(r.h);
}

TEST(DrawListTest, TwoPulsingPiecesCornerToCornerRedrawTheirOwnSquaresNotTheBoxAroundThem) {
    DrawOp backdrop;
    backdrop.dst = {0, 0, 480, 800};
    backdrop.src = {0, 0, 480, 800};
    backdrop.color = {255, 255, 255, 255};
    backdrop.clip = {0, 0, 480, 800};
    std::vector<DrawOp> before{backdrop, Scaled(100, 100, 60), Scaled(158, 158, 60)};
    std::vector<DrawOp> now{backdrop, Scaled(99, 99, 62), Scaled(157, 157, 62)};
    auto areas = DrawList::Changes(before, now);

    for (std::size_t i = 0; i < areas.size(); ++i)
        for (std::size_t j = i + 1; j < areas.size(); ++j) EXPECT_FALSE(SDL_HasIntersection(&areas[i], &areas[j]));
    for (const DrawOp& op : {before[1], before[2], now[1], now[2]}) EXPECT_TRUE(Holds(areas, op.Bounds()));
    EXPECT_FALSE(Holds(areas, {100, 200, 10, 10})) << "the corner no piece touches";
    // Two squares of 64 overlapping by 6 x 6, against a box of 122 x 122 around both.
    EXPECT_EQ(Pixels(areas), 2 * 64 * 64 - 6 * 6);
}
}  // namespace
