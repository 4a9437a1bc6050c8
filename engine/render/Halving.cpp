/*
 * Shrinks 32-bit pictures to half size, each new pixel made from a 2 × 2 block. The pointer form
 * does the work for any row pitch; the RgbaImage form gets its target from HalfSized and passes
 * both pictures with tight rows. No state is kept between calls, so a picture can be halved in
 * bands, provided each band but the last has an even number of rows.
 */
#include "engine/render/Halving.h"

#include <bit>
#include <cstring>

#include "engine/render/PngFile.h"

void Halving::Halve(const std::uint8_t* from, int width, int height, int fromPitch, std::uint8_t* to, int toPitch,
                    int alphaShift) {
    const int toWidth = HalfSide(width), toHeight = HalfSide(height);
    for (int y = 0; y < toHeight; ++y) {
        const std::uint8_t* row0 = from + std::ptrdiff_t(2 * y) * fromPitch;
        // An odd height leaves the last row without a partner, so it is read twice: with height 5,
        // y = 2 takes row 4 for both. Columns do the same below.
        const std::uint8_t* row1 = 2 * y + 1 < height ? row0 + fromPitch : row0;
        std::uint8_t* out = to + std::ptrdiff_t(y) * toPitch;
        for (int x = 0; x < toWidth; ++x) {
            int left = 2 * x, right = 2 * x + 1 < width ? left + 1 : left;
            std::uint32_t p[4];
            std::memcpy(&p[0], row0 + left * 4, 4);
            std::memcpy(&p[1], row0 + right * 4, 4);
            std::memcpy(&p[2], row1 + left * 4, 4);
            std::memcpy(&p[3], row1 + right * 4, 4);
            unsigned a[4], alpha = 0;
            for (int i = 0; i < 4; ++i) alpha += a[i] = (p[i] >> alphaShift) & 0xFF;
            std::uint32_t result = 0;
            if (a[0] == a[1] && a[0] == a[2] && a[0] == a[3]) {
                // Four alike weigh alike: the weighted mean is the plain one, to the bit, so each
                // byte is the sum of four over four (most art is opaque or clear this way).
                if (alpha > 0) {
                    // Masking every other byte leaves 16 bits for each sum. Four bytes add up to
                    // at most 1020, so no carry reaches the neighbour, and the mask after the
                    // shift drops the two bits that slide down from the upper sum.
                    constexpr std::uint32_t EVEN = 0x00FF00FF;
                    const std::uint32_t even = (p[0] & EVEN) + (p[1] & EVEN) + (p[2] & EVEN) + (p[3] & EVEN);
                    const std::uint32_t odd =
                        ((p[0] >> 8) & EVEN) + ((p[1] >> 8) & EVEN) + ((p[2] >> 8) & EVEN) + ((p[3] >> 8) & EVEN);
                    result = ((even >> 2) & EVEN) | (((odd >> 2) & EVEN) << 8);
                }
            } else {
                // The alphas differ here, so their sum is at least 1 and can divide. One opaque
                // pixel of red 200 beside three clear ones gives 200 × 255 / 255 = 200, with alpha
                // 255 / 4 = 63.
                for (int shift = 0; shift < 32; shift += 8) {
                    unsigned value;
                    if (shift == alphaShift) {
                        value = alpha / 4;
                    } else {
                        unsigned sum = 0;
                        for (int i = 0; i < 4; ++i) sum += ((p[i] >> shift) & 0xFF) * a[i];
                        value = sum / alpha;
                    }
                    result |= std::uint32_t(value) << shift;
                }
            }
            std::memcpy(out + x * 4, &result, 4);
        }
    }
}

RgbaImage Halving::HalfSized(const RgbaImage& from) {
    RgbaImage to{HalfSide(from.width), HalfSide(from.height), {}};
    to.pixels.resize(std::size_t(to.width) * std::size_t(to.height) * 4);
    return to;
}

RgbaImage Halving::Halve(const RgbaImage& from) {
    RgbaImage to = HalfSized(from);
    // Byte 3 of each pixel is alpha: the high byte of a little-endian word, the low of a big-endian one.
    constexpr int alphaShift = std::endian::native == std::endian::little ? 24 : 0;
    Halve(from.pixels.data(), from.width, from.height, from.width * 4, to.pixels.data(), to.width * 4, alphaShift);
    return to;
}
