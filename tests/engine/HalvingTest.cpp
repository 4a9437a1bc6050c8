// Halved pictures: each pixel the mean of four weighted by their alpha, exactly, whichever byte of
// the pixel holds the alpha.

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/Halving.h"

namespace {
// The weighted mean of one 2 x 2 block, worked out byte by byte.
std::uint32_t Mean(const std::uint32_t p[4], int alphaShift) {
    unsigned alpha = 0;
    for (int i = 0; i < 4; ++i) alpha += (p[i] >> alphaShift) & 0xFF;
    if (alpha == 0) return 0;
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        unsigned sum = 0;
        for (int i = 0; i < 4; ++i) sum += ((p[i] >> shift) & 0xFF) * (shift == alphaShift ? 1 : (p[i] >> alphaShift) & 0xFF);
        result |= std::uint32_t(shift == alphaShift ? alpha / 4 : sum / alpha) << shift;
    }
    return result;
}

std::uint32_t HalveBlock(const std::uint32_t p[4], int alphaShift) {
    const std::uint32_t block[4] = {p[0], p[1], p[2], p[3]};  // rows of two
    std::uint32_t out = 0;
    Halving::Halve(reinterpret_cast<const std::uint8_t*>(block), 2, 2, 8, reinterpret_cast<std::uint8_t*>(&out), 4, alphaShift);
    return out;
}

TEST(HalvingTest, EachBlockIsTheMeanWeightedByAlpha) {
    const struct {
        const char* what;
        std::uint8_t alpha[4];
    } cases[] = {{"opaque", {255, 255, 255, 255}},     {"half clear alike", {128, 128, 128, 128}},
                 {"faint alike", {1, 1, 1, 1}},         {"clear", {0, 0, 0, 0}},
                 {"one clear", {255, 255, 0, 255}},     {"mixed", {10, 200, 77, 255}},
                 {"one shown", {0, 0, 0, 3}},           {"three alike", {90, 90, 90, 91}}};
    for (int alphaShift : {24, 0}) {
        for (const auto& c : cases) {
            std::uint32_t p[4];
            for (int i = 0; i < 4; ++i) {
                // Colour bytes that differ and reach 255, so a carry between bytes would show.
                std::uint32_t colour = 0xFFFFFFFFu - std::uint32_t(i) * 0x01030507u;
                p[i] = (colour & ~(0xFFu << alphaShift)) | (std::uint32_t(c.alpha[i]) << alphaShift);
            }
            EXPECT_EQ(HalveBlock(p, alphaShift), Mean(p, alphaShift)) << c.what << ", alpha at bit " << alphaShift;
        }
    }
}

TEST(HalvingTest, APictureOfOddSidesHalvesLikeItsBlocks) {
    // Odd sides: the last column and row are counted twice. Alphas from a few values, so that
    // many blocks have four alike and many do not.
    const int width = 37, height = 23;
    std::vector<std::uint32_t> picture(std::size_t(width) * height);
    std::uint32_t seed = 12345;
    const std::uint32_t alphas[] = {0, 1, 128, 255};
    for (auto& pixel : picture) {
        seed = seed * 1664525u + 1013904223u;
        const std::uint32_t alpha = (seed >> 24) % 4 != 0 ? 255 : alphas[(seed >> 28) % 4];
        pixel = (seed & 0x00FFFFFFu) | (alpha << 24);
    }
    const int toWidth = Halving::HalfSide(width), toHeight = Halving::HalfSide(height);
    std::vector<std::uint32_t> halved(std::size_t(toWidth) * toHeight);
    Halving::Halve(reinterpret_cast<const std::uint8_t*>(picture.data()), width, height, width * 4,
                   reinterpret_cast<std::uint8_t*>(halved.data()), toWidth * 4, 24);
    int alike = 0;
    for (int y = 0; y < toHeight; ++y)
        for (int x = 0; x < toWidth; ++x) {
            const int left = 2 * x, right = std::min(2 * x + 1, width - 1), top = 2 * y, bottom = std::min(2 * y + 1, height - 1);
            const std::uint32_t p[4] = {picture[std::size_t(top * width + left)], picture[std::size_t(top * width + right)],
                                        picture[std::size_t(bottom * width + left)], picture[std::size_t(bottom * width + right)]};
            alike += (p[0] >> 24) == (p[1] >> 24) && (p[0] >> 24) == (p[2] >> 24) && (p[0] >> 24) == (p[3] >> 24);
            ASSERT_EQ(halved[std::size_t(y * toWidth + x)], Mean(p, 24)) << x << "," << y;
        }
    EXPECT_GT(alike, 0);
    EXPECT_LT(alike, toWidth * toHeight);
}
}  // namespace
