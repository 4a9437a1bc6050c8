#pragma once

#include <cstdint>

struct RgbaImage;

// Pictures at half their size, each pixel the average of four weighted by their alpha so that clear
// pixels lend no colour: the smaller copies of an atlas that sprites drawn far below their baked size
// come from. Works on any 32-bit layout whose alpha is one byte of the pixel.
class Halving {
public:
    static int HalfSide(int side) { return side > 1 ? (side + 1) / 2 : 1; }
    // `from` is width × height pixels, rows `fromPitch` bytes apart; `to` holds the halved picture.
    static void Halve(const std::uint8_t* from, int width, int height, int fromPitch, std::uint8_t* to, int toPitch,
                      int alphaShift);
    // An RGBA picture (bytes R, G, B, A).
    static RgbaImage Halve(const RgbaImage& from);
    // A clear picture of half the size of `from`, to halve it into a band at a time.
    static RgbaImage HalfSized(const RgbaImage& from);
};
