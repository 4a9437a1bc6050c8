#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct RgbaImage;
struct Sprite;
struct SDL_Renderer;
struct SDL_Texture;

// Textures belong to one SDL renderer (the window's, or a screenshot's software one), so every
// picture is uploaded once per renderer, on first use, and kept until the renderer goes.
class TextureCache {
public:
    using Source = std::function<const RgbaImage*()>;

    // Glyph sheets by a key their owners keep unique; null when `source` has no picture.
    static SDL_Texture* Get(SDL_Renderer* renderer, std::uint64_t key, const Source& source);
    // Rectangles of a key's picture that changed (glyphs drawn in), into its texture on every renderer.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    static void Update(std::uint64_t key, const RgbaImage& image, const std::vector<Area>& areas);
    // A glyph sheet's texture: made blank with only the areas `drawn` gives put in (asked only
    // then), as most of a new sheet is glyphs not shown yet; then kept like Get's.
    static SDL_Texture* Sheet(SDL_Renderer* renderer, std::uint64_t key, const RgbaImage& sheet,
                              const std::function<std::vector<Area>()>& drawn);
    // An atlas's texture, halved `level` times (up to MAX_ATLAS_LEVEL). The atlas's pixels are
    // taken for it and freed once uploaded: on a software renderer the halved copies are made
    // later from the texture itself, on a GPU each from the one before while the pixels are in
    // hand (one asked for before it is all in is not drawn yet). A software renderer has no
    // texture at level 0 (null): see FullSize.
    static constexpr int MAX_ATLAS_LEVEL = 4;
    static SDL_Texture* Atlas(SDL_Renderer* renderer, int atlas, int level);
    // The texture a sprite is drawn from at its baked size, and where in it the sprite sits. A
    // GPU's is the atlas's own. A software renderer keeps each sprite's pixels packed until the
    // sprite is first drawn this large, then gives it a texture of its own: most art is drawn from
    // the halved copy, so the full-size pixels of most sprites are never unpacked. The packing
    // waits for the next PrepareOne, so a first frame is drawn from the pixels as decoded.
    struct Place {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0;
    };
    static Place FullSize(SDL_Renderer* renderer, const Sprite& sprite);
    // Sprite textures made so far, on every renderer.
    static long spriteTexturesMade();
    // Makes, ahead of its first draw, one texture of an atlas whose picture is decoded: its own,
    // then each of its halved copies. False when none waited. Called each frame, so loading
    // spreads over frames. On a GPU it spends a few milliseconds a frame on bands of rows.
    static bool PrepareOne(SDL_Renderer* renderer);
    // After each frame drawn: scaled copies and sprite textures not asked for in the last 600
    // frames drawn go.
    static void FrameDrawn(SDL_Renderer* renderer);
    // Pixels held by scaled copies and sprite textures, on every renderer.
    static long keptPixels();
    // Whether a decoded atlas is still on its way into a GPU's textures.
    static bool uploading();
    // Atlas textures made so far, every level on every renderer.
    static long atlasTexturesMade();
    // A sprite's rectangle of a software renderer's texture already scaled to width × height, as
    // that renderer filters slowly; null the first time a size is asked for. An opaque sprite's
    // copy has no alpha channel and the target's layout, so drawing it is a plain copy of rows.
    struct Scaled {
        int texture, x, y, width, height;  // the sprite in its atlas
        int toWidth, toHeight;
        bool opaque = false;
        auto operator<=>(const Scaled&) const = default;
    };
    // The copy when it is made already, else null.
    static SDL_Texture* FindScaled(SDL_Renderer* renderer, const Scaled& key);
    // `source` holds the key's rectangle at (sourceX, sourceY).
    static SDL_Texture* GetScaled(SDL_Renderer* renderer, const Scaled& key, SDL_Texture* source, int sourceX, int sourceY);
    // Counts textures destroyed: a texture's address may then stand for another picture.
    static long generation();
    // Drops a key on every renderer (a glyph sheet that grew).
    static void Invalidate(std::uint64_t key);
    // Before a renderer is destroyed.
    static void Forget(SDL_Renderer* renderer);
};
