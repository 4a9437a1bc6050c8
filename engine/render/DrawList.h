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
    // Draws every call from `first` on that touches the areas, clipped to each (a picture that
    // must be drawn whole, whole): those pixels come out as a whole frame's would when the first
    // call covers the screen with opaque pixels (or the areas hold the first calls' pixels).
    static void Replay(SDL_Renderer* renderer, const std::vector<DrawOp>& ops, const std::vector<SDL_Rect>& areas,
                       std::size_t first = 0);
    // Whether the first call paints every pixel of a width × height screen without blending.
    static bool CoversScreen(const std::vector<DrawOp>& ops, int width, int height);
};

// The picture the first calls of a frame make, kept while they stay the same frame after frame
// (a backdrop and a board under a few moving pieces), so that an area drawn again starts from a
// copy of it in place of drawing and blending them all again. Its texture goes with its renderer.
class Underlay {
public:
    // Follows one more frame, whose first `same` calls are those of the last frame. Once the
    // first calls have stayed the same for a while, they are drawn into a texture of `format`
    // (the target's own, so that a copy gives the very pixels); it is dropped when they change.
    void Follow(SDL_Renderer* renderer, const std::vector<DrawOp>& calls, std::size_t same, std::uint32_t format,
                int width, int height, long generation);
    // Forgets it (the frame is drawn whole).
    void Drop();
    // The calls it holds, 0 when none.
    std::size_t count() const { return texture ? held : 0; }
    // Copies its pixels into the areas of the renderer it was made on.
    void CopyInto(const std::vector<SDL_Rect>& areas) const;

    // Frames in a row whose first calls stay the same before they are kept: a change of a frame
    // or two does not make a texture.
    static constexpr int STEADY_FRAMES = 20;

private:
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::size_t held = 0;
    int width = 0, height = 0;
    long generation = -1;
    std::size_t steady = 0;  // the fewest first calls that stayed the same of late
    int steadyFrames = 0;
};
