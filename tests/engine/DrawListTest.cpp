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

// A picture at its own size (so cut to the areas) at `x, y`, `size` pixels square.
DrawOp Plain(float x, float y, int size, Uint8 alpha = 255) {
    DrawOp op = Scaled(x, y, float(size));
    op.src = {0, 0, size, size};
    op.color.a = alpha;
    return op;
}

DrawOp Backdrop() {
    DrawOp backdrop;
    backdrop.dst = {0, 0, 480, 800};
    backdrop.src = {0, 0, 480, 800};
    backdrop.color = {255, 255, 255, 255};
    backdrop.clip = {0, 0, 480, 800};
    return backdrop;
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
    DrawOp backdrop = Backdrop();
    std::vector<DrawOp> before{backdrop, Scaled(100, 100, 60), Scaled(158, 158, 60)};
    std::vector<DrawOp> now{backdrop, Scaled(99, 99, 62), Scaled(157, 157, 62)};
    auto areas = DrawList::Changes(before, now, {0, 0, 480, 800});

    for (std::size_t i = 0; i < areas.size(); ++i)
        for (std::size_t j = i + 1; j < areas.size(); ++j) EXPECT_FALSE(SDL_HasIntersection(&areas[i], &areas[j]));
    for (const DrawOp& op : {before[1], before[2], now[1], now[2]}) EXPECT_TRUE(Holds(areas, op.Bounds()));
    EXPECT_FALSE(Holds(areas, {100, 200, 10, 10})) << "the corner no piece touches";
    // Two squares of 64 overlapping by 6 x 6, against a box of 122 x 122 around both.
    EXPECT_EQ(Pixels(areas), 2 * 64 * 64 - 6 * 6);
}
TEST(DrawListTest, APictureMovedByAPixelRedrawsTheBoxOfBothPlacesNotASquareAndItsSlivers) {
    std::vector<DrawOp> before{Backdrop(), Plain(100, 100, 60)};
    std::vector<DrawOp> now{Backdrop(), Plain(101, 101, 60)};
    auto areas = DrawList::Changes(before, now, {0, 0, 480, 800});
    ASSERT_EQ(areas.size(), 1u);
    SDL_Rect from = before[1].Bounds(), to = now[1].Bounds(), box;
    SDL_UnionRect(&from, &to, &box);
    EXPECT_TRUE(SDL_RectEquals(&areas[0], &box));
}

// Past half the screen the areas are given up for the whole screen.
struct Cover {
    int rows;
    bool whole;
};
class CoverTest : public testing::TestWithParam<Cover> {};

TEST_P(CoverTest, ChangesPastHalfTheScreenComeBackAsTheWholeScreen) {
    // Rows of 60-pixel squares, eight to a row, each fading in: every one of them changed.
    std::vector<DrawOp> before{Backdrop()}, now{Backdrop()};
    for (int r = 0; r < GetParam().rows; ++r)
        for (int c = 0; c < 8; ++c) {
            before.push_back(Plain(float(c * 60), float(r * 60), 60, 100));
            now.push_back(Plain(float(c * 60), float(r * 60), 60, 200));
        }
    auto areas = DrawList::Changes(before, now, {0, 0, 480, 800});
    if (GetParam().whole) {
        ASSERT_EQ(areas.size(), 1u);
        SDL_Rect screen{0, 0, 480, 800};
        EXPECT_TRUE(SDL_RectEquals(&areas[0], &screen));
    } else {
        for (std::size_t i = 1; i < now.size(); ++i) EXPECT_TRUE(Holds(areas, now[i].Bounds()));
        EXPECT_LE(Pixels(areas) * 2, 480L * 800L);
    }
}
// Six rows with their pixel of margin reach 362 of 800 rows; seven, 422.
INSTANTIATE_TEST_SUITE_P(Rows, CoverTest, testing::Values(Cover{6, false}, Cover{7, true}));
}  // namespace
