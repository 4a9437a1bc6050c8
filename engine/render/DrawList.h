#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// One drawing call of a frame, kept so that the next frame can tell where the screen changed.
struct DrawOp {
    enum class Kind : std::uint8_t { Copy, Turned, Fill };
    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};
    SDL_FRect dst{};
    double degrees = 0;
    SDL_FPoint centre{};
    int flip = 0;
    SDL_Color color{};  // the texture's colour and alpha, or the fill's
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Rect clip{};

    bool operator==(const DrawOp& other) const;
    // The screen pixels it may touch, within its clip.
    SDL_Rect Bounds() const;
    // A copy at its own size or a fill lands on the same pixels however it is clipped; SDL moves
    // the samples of a scaled or turned picture when a clip cuts it, so those are drawn whole.
    bool Cuttable() const;
    // Draws it clipped to its own clip and `within`.
    void Run(SDL_Renderer* renderer, const SDL_Rect& within) const;
};

class DrawList {
public:
    // The screen areas (disjoint) where a frame of `now` differs from one of `before`, grown so
    // that every picture that must be drawn whole and touches them lies wholly inside them;
    // empty when nothing differs, the whole `screen` once they pass half of it.
    static std::vector<SDL_Rect> Changes(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now, const SDL_Rect& screen);
    // Draws every call that touches the areas, clipped to each (a picture that must be drawn
    // whole, whole): those pixels come out as a whole frame's would when the first call covers
    // the screen with opaque pixels.
    static void Replay(SDL_Renderer* renderer, const std::vector<DrawOp>& ops, const std::vector<SDL_Rect>& areas);
    // Whether the first call paints every pixel of a width × height screen without blending.
    static bool CoversScreen(const std::vector<DrawOp>& ops, int width, int height);
};
