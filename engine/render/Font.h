#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PngFile.h"
#include "engine/render/TextureCache.h"

// The game's one typeface, rasterised with stb_truetype. Each pixel size gets its own glyph sheet,
// laid out the first time that size is asked for, so text is crisp at every size; a glyph is drawn
// into it the first time it is shown (Ink), so a new size costs a frame only what it shows. A sheet holds Latin-1
// and every other character the chosen language's catalogue uses; characters the typeface lacks
// come from the language's own font (baked/font-<language>.ttf) where there is one, else from
// baked/font-names.ttf, which holds those of the languages' own names.
class Font {
public:
    struct Glyph {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // in the sheet
        float xoff = 0, yoff = 0, xoff2 = 0, yoff2 = 0;  // from the pen on the baseline
        float xadvance = 0;
    };
    // Where a glyph's pixels go in the sheet: its packed rectangle, a clear row and column first.
    using Area = TextureCache::Area;
    struct Placed {
        Area area;
        int codepoint = 0;
        bool borrowed = false;  // from the fallback font
        bool drawn = false;
        std::size_t source = 0;  // the glyph whose pixels it shows (a missing one shows the first missing)
    };
    struct Face {
        int pixelSize = 0;
        float ascent = 0, lineHeight = 0;
        RgbaImage sheet;  // white, coverage in alpha (clear where a glyph is not drawn yet)
        std::vector<Glyph> glyphs;  // code points FIRST_CHAR..LAST_CHAR, then `extra`
        std::vector<Placed> placed;  // as `glyphs`
        std::u32string extra;  // sorted
        std::uint64_t textureKey = 0;
        long used = 0;  // when last asked for, in asks of its font
    };
    static constexpr char32_t FIRST_CHAR = 32;
    static constexpr char32_t LAST_CHAR = 255;
    static constexpr int MIN_PIXEL_SIZE = 4;
    static constexpr int MAX_PIXEL_SIZE = 256;
    // Sizes kept baked: text growing in bakes a face a frame, and each face's sheet is large.
    static constexpr std::size_t MAX_FACES = 12;

    // The baked font, else the system's copy of it; null (logged once) when neither can be read.
    static Font* Default();
    // A font from a file; null when it is not a font.
    static std::unique_ptr<Font> FromFile(const std::string& path);
    ~Font();
    // Where the typeface lacks a character, it is drawn from this font; null for none.
    void SetFallback(std::unique_ptr<Font> font);

    // The face for a pixel size, clamped to MIN..MAX_PIXEL_SIZE. The reference holds while fewer
    // than MAX_FACES other sizes are asked for.
    const Face& FaceAt(int pixelSize);
    std::size_t facesBaked() const { return faces.size(); }
    // Draws into the face's sheet the glyphs of `text` it lacks, each exactly as a bake of the
    // whole sheet at once draws it; the areas of the sheet that changed.
    // Each area with the clear column and row after it, which a filtered draw of the glyph may touch.
    std::vector<Area> Ink(const Face& face, std::u32string_view text);
    // The areas of every glyph drawn so far, as Ink gave them.
    static std::vector<Area> Drawn(const Face& face);
    // Code points the sheet lacks, and bytes that are not UTF-8, draw as '?'.
    static const Glyph& GlyphOf(const Face& face, char32_t c);
    static std::u32string Decode(std::string_view utf8);
    static float Width(const Face& face, std::u32string_view text);

    struct Line {
        std::u32string text;
        float width = 0;
    };
    // Lines split at '\n', and wrapped at spaces to maxWidth when it is above 0, a number kept with
    // the word after it.
    static std::vector<Line> Layout(const Face& face, std::u32string_view text, float maxWidth);

private:
    Font() = default;
    struct Data;
    std::unique_ptr<Data> data;
    std::unique_ptr<Font> fallback;
    // Drops faces (and their sheets' textures) from the least recently asked for, down to `keep`.
    void DropFaces(std::size_t keep);

    std::map<int, std::unique_ptr<Face>> faces;
    long asks = 0;
    int generation = -1;  // the catalogue's, when the faces were baked
};
