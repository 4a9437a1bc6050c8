/*
 * Turns a typeface into glyph sheets, one per pixel size, and breaks text into lines measured with
 * them. FaceAt packs the glyphs' rectangles and works out their metrics but leaves the sheet
 * clear; Ink draws a glyph when a text first needs it and returns the areas it changed. GlyphOf is
 * the lookup that Width, Layout and Ink share, so measuring and drawing agree on what stands in
 * for an unknown character. Faces are cached by size, and a reference to one lasts until DropFaces
 * removes it: on eviction, a new catalogue generation or a new fallback.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

// The packer sorts its rectangles with a stable sort, as the desktop's C library's qsort is: the
// browser's is slow, and lays out glyphs of equal sizes in another order.
template <class Rect>
void StableSortRects(Rect* rects, int count, int (*compare)(const void*, const void*)) {
    // The packer's comparison returns a negative, zero or positive number; testing for below zero
    // gives the strict "less" that std::stable_sort needs.
    std::stable_sort(rects, rects + count, [compare](const Rect& a, const Rect& b) { return compare(&a, &b) < 0; });
}
// Must be defined before stb_rect_pack.h is included, or the packer takes qsort. The element size
// is dropped because the template knows the rectangle's type.
#define STBRP_SORT(rects, count, size, compare) StableSortRects(rects, int(count), compare)

// Private copies, as with the picture loader; the packer goes first so the font baker uses it.
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Utf8.h"
#include "engine/render/TextureCache.h"

namespace {
constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
// Font keys start at 2^40. Above that come the generation in steps of 2^24, the font's id in steps
// of 1024 and the pixel size: generation 3, id 1, size 20 gives 2^40 + 3 * 16777216 + 1024 + 20.
// Keys stay distinct while sizes are below 1024 and ids below 16384.
constexpr std::uint64_t FONT_TEXTURE_KEYS = std::uint64_t(1) << 40;
constexpr int GLYPH_COUNT = int(Font::LAST_CHAR - Font::FIRST_CHAR + 1);
std::uint64_t nextFontId = 0;
}

// `info` keeps a pointer into the bytes of `file`, so those bytes must neither move nor change
// while the font lives.
struct Font::Data {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    std::uint64_t id = 0;
};

Font::~Font() = default;

// Gives null when the file cannot be read or parsed. An id is taken after the parse succeeds, so
// each font that loads has its own texture keys.
std::unique_ptr<Font> Font::FromFile(const std::string& path) {
    auto bytes = Resources::ReadFile(path);
    if (!bytes) return nullptr;
    auto data = std::make_unique<Data>();
    // From a pointer, one block copy: from the string's own iterators the web build copies a byte a call.
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes->data());
    data->file.assign(begin, begin + bytes->size());
    int offset = stbtt_GetFontOffsetForIndex(data->file.data(), 0);
    if (data->file.empty() || offset < 0 || !stbtt_InitFont(&data->info, data->file.data(), offset)) {
        Log::Error("Not a font: " + path);
        return nullptr;
    }
    data->id = nextFontId++;
    std::unique_ptr<Font> font(new Font());
    font->data = std::move(data);
    return font;
}

// The font stays owned here; callers get a plain pointer, null when neither file loads. A failed
// load is remembered too, so it is neither retried nor logged on later calls. The fallback is
// looked for again when the language changes.
Font* Font::Default() {
    static std::unique_ptr<Font> font;
    static bool tried = false;
    static std::string language;
    if (!tried) {
        tried = true;
        font = FromFile(Resources::BakedPath("font.ttf"));
        if (!font) font = FromFile(SYSTEM_FONT);
        if (!font) Log::Error("No font: text is not drawn");
    }
    if (font && language != Catalogue::Language()) {
        language = Catalogue::Language();
        // Else the few characters of the languages' own names the typeface lacks.
        std::string own = Resources::BakedPath("font-" + language + ".ttf");
        auto fallback = FromFile(own);
        if (!fallback) fallback = FromFile(Resources::BakedPath("font-names.ttf"));
        // May hand over null: the characters the typeface lacks are then left out of the sheets,
        // and GlyphOf shows a question mark for them.
        font->SetFallback(std::move(fallback));
    }
    return font.get();
}

// Existing faces hold glyphs borrowed from the old fallback, and Ink would draw them with the new
// one's outlines, so they all go.
void Font::SetFallback(std::unique_ptr<Font> font) {
    fallback = std::move(font);
    DropFaces(0);
}

// Removes the least recently asked-for faces until `keep` are left; 0 empties the cache.
void Font::DropFaces(std::size_t keep) {
    while (faces.size() > keep) {
        auto oldest = std::min_element(faces.begin(), faces.end(), [](const auto& a, const auto& b) {
            return (a.second ? a.second->used : 0) < (b.second ? b.second->used : 0);
        });
        // The texture has to go with its face: one built again at this size in the same generation
        // gets the same key, and would otherwise meet the old pixels.
        if (oldest->second) TextureCache::Invalidate(oldest->second->textureKey);
        faces.erase(oldest);
    }
}

const Font::Face& Font::FaceAt(int pixelSize) {
    // The catalogue's characters decide what a sheet holds, so faces of an earlier generation are
    // dropped before the lookup.
    if (generation != Catalogue::Generation()) {
        generation = Catalogue::Generation();
        DropFaces(0);
    }
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    // Room is made before the new slot exists. An empty slot counts as the oldest, so making room
    // afterwards would throw out the very slot being filled.
    if (!faces.count(pixelSize)) DropFaces(MAX_FACES - 1);
    auto& slot = faces[pixelSize];
    if (slot) {
        slot->used = ++asks;
        return *slot;
    }
    auto face = std::make_unique<Face>();
    face->pixelSize = pixelSize;
    face->textureKey = FONT_TEXTURE_KEYS + (std::uint64_t(generation) << 24) + data->id * 1024 + std::uint64_t(pixelSize);
    // The scale makes ascent less descent equal the pixel size; descent is normally negative. With
    // ascent 900, descent -300 and gap 100, size 24 gives a scale of 0.02, an ascent of 18 and a
    // line height of 26.
    float scale = stbtt_ScaleForPixelHeight(&data->info, float(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&data->info, &ascent, &descent, &gap);
    face->ascent = float(ascent) * scale;
    face->lineHeight = float(ascent - descent + gap) * scale;

    // Latin-1 and the catalogue's characters from the typeface; what it lacks from the fallback.
    std::vector<int> own, borrowed;
    for (char32_t c : Catalogue::Characters()) {
        // Characters up to LAST_CHAR are left to the fixed first range; listing them here would
        // pack them twice.
        if (c <= LAST_CHAR) continue;
        if (stbtt_FindGlyphIndex(&data->info, int(c)))
            own.push_back(int(c));
        else if (fallback && stbtt_FindGlyphIndex(&fallback->data->info, int(c)))
            borrowed.push_back(int(c));
    }
    // The ranges point into `own` and `borrowed`, which must not change from here until the glyphs
    // are measured.
    std::vector<stbtt_pack_range> ranges(2);
    ranges[0].font_size = float(pixelSize);
    ranges[0].first_unicode_codepoint_in_range = int(FIRST_CHAR);
    ranges[0].num_chars = GLYPH_COUNT;
    ranges[1].font_size = float(pixelSize);
    ranges[1].array_of_unicode_codepoints = own.data();
    ranges[1].num_chars = int(own.size());
    if (own.empty()) ranges.pop_back();
    stbtt_pack_range borrowedRange = ranges[0];
    borrowedRange.first_unicode_codepoint_in_range = 0;
    borrowedRange.array_of_unicode_codepoints = borrowed.data();
    borrowedRange.num_chars = int(borrowed.size());

    // The glyphs' rectangles, measured once; the sheet grows until they all fit.
    stbtt_pack_context gather{};
    // The padding adds a clear column on the left and a clear row on top: a glyph of 10 by 12
    // pixels asks for 11 by 13, and a space for 1 by 1.
    gather.padding = 1;
    gather.h_oversample = gather.v_oversample = 1;
    std::vector<stbrp_rect> ownRects(std::size_t(GLYPH_COUNT) + own.size()), borrowedRects(borrowed.size());
    stbtt_PackFontRangesGatherRects(&gather, &data->info, ranges.data(), int(ranges.size()), ownRects.data());
    if (!borrowed.empty()) stbtt_PackFontRangesGatherRects(&gather, &fallback->data->info, &borrowedRange, 1, borrowedRects.data());
    std::vector<stbrp_rect> ownPlaced, borrowedPlaced;
    // Each try starts from fresh copies, since packing writes places into the rectangles. Both
    // fonts go through one context so that their glyphs share a sheet without overlapping. The
    // null pixel pointer means nothing is drawn.
    auto pack = [&](int width, int height) {
        ownPlaced = ownRects;
        borrowedPlaced = borrowedRects;
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, nullptr, width, height, 0, 1, nullptr)) return false;
        stbtt_PackFontRangesPackRects(&context, ownPlaced.data(), int(ownPlaced.size()));
        if (!borrowedPlaced.empty()) stbtt_PackFontRangesPackRects(&context, borrowedPlaced.data(), int(borrowedPlaced.size()));
        stbtt_PackEnd(&context);
        auto packed = [](const stbrp_rect& r) { return r.was_packed != 0; };
        return std::all_of(ownPlaced.begin(), ownPlaced.end(), packed) && std::all_of(borrowedPlaced.begin(), borrowedPlaced.end(), packed);
    };
    // Sizes smaller than the rectangles' area cannot hold them: they are not tried.
    std::size_t needed = 0;
    for (const auto* rects : {&ownRects, &borrowedRects})
        for (const stbrp_rect& r : *rects) needed += std::size_t(r.w) * std::size_t(r.h);
    // The smaller side doubles, width first: 128x128, 256x128, 256x256. A needed area of 20000
    // skips 128x128 (16384) and starts at 256x128. Growth ends at 4096x2048, where a glyph that
    // still finds no place keeps default metrics and no area.
    int width = 128, height = 128;
    while (std::size_t(width) * std::size_t(height) < needed && width < 4096) (width <= height ? width : height) *= 2;
    while (!pack(width, height) && width < 4096) (width <= height ? width : height) *= 2;

    // Each glyph's metrics, as the packer's own drawing works them out; the pixels wait for Ink.
    const std::size_t count = ownPlaced.size() + borrowedPlaced.size();
    // Both run in packing order: the Latin-1 range, then `own`, then `borrowed`. They are put in
    // code point order further down.
    std::vector<Glyph> metrics(count);
    std::vector<Placed> where(count);
    // `first` is where this font's glyphs begin in the shared arrays, and `k` counts on across its
    // ranges, as the rectangles do.
    auto measure = [&](const stbtt_fontinfo& info, const stbtt_pack_range* range, int rangeCount, const std::vector<stbrp_rect>& rects,
                       std::size_t first, bool fromFallback) {
        int missing = -1;
        std::size_t k = 0;
        for (int i = 0; i < rangeCount; ++i) {
            const float rangeScale = stbtt_ScaleForPixelHeight(&info, range[i].font_size);
            const float recip = 1.0f, shift = stbtt__oversample_shift(1);
            const std::size_t rangeStart = first + k;
            for (int j = 0; j < range[i].num_chars; ++j, ++k) {
                const stbrp_rect& r = rects[k];
                const std::size_t index = first + k;
                Placed& p = where[index];
                p.codepoint = range[i].array_of_unicode_codepoints ? range[i].array_of_unicode_codepoints[j]
                                                                   : range[i].first_unicode_codepoint_in_range + j;
                p.borrowed = fromFallback;
                p.source = index;
                if (r.was_packed && r.w != 0 && r.h != 0) {
                    const int glyph = stbtt_FindGlyphIndex(&info, p.codepoint);
                    int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &lsb);
                    stbtt_GetGlyphBitmapBox(&info, glyph, rangeScale, rangeScale, &x0, &y0, &x1, &y1);
                    // Takes the padding off again: a rectangle of 11 by 13 at (40, 8) holds glyph
                    // pixels from (41, 9) up to but not including (51, 21).
                    const int w = int(r.w) - 1, h = int(r.h) - 1;
                    metrics[index] = Glyph{int(r.x) + 1, int(r.y) + 1, int(r.x) + 1 + w, int(r.y) + 1 + h, float(x0) * recip + shift,
                                           float(y0) * recip + shift, float(x0 + w) * recip + shift, float(y0 + h) * recip + shift,
                                           rangeScale * float(advance)};
                    p.area = {int(r.x), int(r.y), int(r.w), int(r.h)};
                    // Glyph 0 is the typeface's "missing" box. The first character to use it owns
                    // the rectangle; later ones come with an empty rectangle and are pointed at it
                    // below.
                    if (glyph == 0) missing = j;
                } else if (r.was_packed && r.w == 0 && r.h == 0 && missing >= 0) {
                    // The packer gives every further missing character the first one's box.
                    metrics[index] = metrics[rangeStart + std::size_t(missing)];
                    p.source = rangeStart + std::size_t(missing);
                }
            }
        }
    };
    measure(data->info, ranges.data(), int(ranges.size()), ownPlaced, 0, false);
    if (!borrowed.empty()) measure(fallback->data->info, &borrowedRange, 1, borrowedPlaced, ownPlaced.size(), true);

    face->sheet.width = width;
    face->sheet.height = height;
    const std::size_t area = std::size_t(width) * std::size_t(height);
    // Not a vector's fill: at the web build's size-first optimisation it goes a byte a call.
    std::unique_ptr<std::uint32_t[]> sheet(new std::uint32_t[area]);
    // White with zero alpha: DrawGlyph then has to write alpha alone. Copying the four bytes keeps
    // their order in memory the same whatever the machine's byte order.
    std::uint32_t clearWhite = 0;
    const std::uint8_t white[4] = {255, 255, 255, 0};
    std::memcpy(&clearWhite, white, 4);
    std::fill_n(sheet.get(), area, clearWhite);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(sheet.get());
    face->sheet.pixels.assign(bytes, bytes + area * 4);
    // The glyphs in code point order after Latin-1, for GlyphOf's search.
    std::vector<std::pair<char32_t, std::size_t>> order;
    // Own and borrowed characters can interleave. Own 300 and 500 with borrowed 400 were measured
    // in the order 300, 500, 400; after sorting, `extra` reads 300, 400, 500 and the glyphs follow
    // it.
    for (std::size_t i = 0; i < own.size(); ++i) order.emplace_back(char32_t(own[i]), GLYPH_COUNT + i);
    for (std::size_t i = 0; i < borrowed.size(); ++i) order.emplace_back(char32_t(borrowed[i]), GLYPH_COUNT + own.size() + i);
    std::sort(order.begin(), order.end());
    face->glyphs.reserve(count);
    face->placed.reserve(count);
    // Latin-1 keeps its places, so the `source` indices set while measuring still hold for it.
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        face->glyphs.push_back(metrics[std::size_t(i)]);
        face->placed.push_back(where[std::size_t(i)]);
    }
    for (const auto& [c, index] : order) {
        face->extra.push_back(c);
        face->glyphs.push_back(metrics[index]);
        // Only Latin-1 has missing characters pointing at another; the rest show their own pixels.
        face->placed.push_back(where[index]);
        // Sorting has moved this glyph, so its measured index no longer names its own entry.
        face->placed.back().source = face->placed.size() - 1;
    }
    face->used = ++asks;
    slot = std::move(face);
    return *slot;
}

namespace {
// One glyph drawn by the packer's own drawing into a buffer of its rectangle, then into the sheet's
// alpha: the bytes of a whole sheet baked at once.
void DrawGlyph(const stbtt_fontinfo& info, int pixelSize, const Font::Placed& p, RgbaImage& sheet) {
    // The buffer is just the glyph's rectangle with its corner at (0, 0), so the area's place on
    // the sheet matters only when the result is copied over.
    const int w = p.area.width, h = p.area.height;
    std::unique_ptr<unsigned char[]> coverage(new unsigned char[std::size_t(w) * std::size_t(h)]());
    stbtt_pack_context context{};
    context.width = w;
    context.height = h;
    context.stride_in_bytes = w;
    context.padding = 1;
    context.h_oversample = context.v_oversample = 1;
    context.pixels = coverage.get();
    int codepoint = p.codepoint;
    stbtt_packedchar measured{};
    stbtt_pack_range range{};
    range.font_size = float(pixelSize);
    range.array_of_unicode_codepoints = &codepoint;
    range.num_chars = 1;
    // The drawing writes metrics back here; they are not used, as FaceAt has worked them out
    // already.
    range.chardata_for_range = &measured;
    range.h_oversample = range.v_oversample = 1;
    stbrp_rect rect{};
    rect.w = stbrp_coord(w);
    rect.h = stbrp_coord(h);
    rect.was_packed = 1;
    stbtt_PackFontRangesRenderIntoRects(&context, &info, &range, 1, &rect);
    // Starts at 1 in both directions to skip the padding, which stays clear on the sheet.
    for (int y = 1; y < h; ++y) {
        // Points at the alpha byte of the rectangle's first column. For an area at (40, 8) on a
        // sheet 128 wide, row 1 starts at (9 * 128 + 40) * 4 + 3 = 4771, and the first write lands
        // at 4775, in pixel (41, 9).
        std::uint8_t* to = &sheet.pixels[(std::size_t(p.area.y + y) * std::size_t(sheet.width) + std::size_t(p.area.x)) * 4 + 3];
        for (int x = 1; x < w; ++x) to[std::size_t(x) * 4] = coverage[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    }
}
}

namespace {
// A width or height of 1 is padding alone.
bool HasPixels(const Font::Placed& p) { return p.area.width > 1 && p.area.height > 1; }

// One more column and row than the rectangle, held within the sheet, so that the area has a border
// on the right and bottom as well as the padding on the left and top.
Font::Area Shown(const Font::Placed& p, const RgbaImage& sheet) {
    return {p.area.x, p.area.y, std::min(p.area.width + 1, sheet.width - p.area.x), std::min(p.area.height + 1, sheet.height - p.area.y)};
}
}

// Missing characters that share a box appear once, because Ink marks the entry that owns the
// pixels.
std::vector<Font::Area> Font::Drawn(const Face& face) {
    std::vector<Area> areas;
    for (const Placed& p : face.placed)
        if (p.drawn && HasPixels(p)) areas.push_back(Shown(p, face.sheet));
    return areas;
}

// Gives the areas this call drew, so a text whose glyphs are on the sheet already gives none.
// Their pixels in the sheet have changed, and a texture made from it earlier does not have them.
std::vector<Font::Area> Font::Ink(const Face& face, std::u32string_view text) {
    std::vector<Area> areas;
    auto found = faces.find(face.pixelSize);
    // The caller's face is const; the cache's own entry is the one that may be drawn on, and a
    // face that is not in the cache is left as it is.
    if (found == faces.end() || found->second.get() != &face) return areas;
    Face& f = *found->second;
    for (char32_t c : text) {
        // `glyphs` and `placed` run in parallel, so a glyph's offset in one is its index in the
        // other. `source` then leads a missing character to the entry that owns its box.
        Placed& p = f.placed[f.placed[std::size_t(&GlyphOf(f, c) - f.glyphs.data())].source];
        if (p.drawn) continue;
        // Marked before the test for pixels, so that a space is not looked at again either.
        p.drawn = true;
        // A space has nothing but its clear row and column.
        if (!HasPixels(p)) continue;
        // `fallback` is set whenever a glyph is borrowed, since changing it drops the faces that
        // borrowed from it.
        DrawGlyph((p.borrowed ? fallback->data : data)->info, f.pixelSize, p, f.sheet);
        areas.push_back(Shown(p, f.sheet));
    }
    return areas;
}

// Latin-1 is indexed directly, later characters by binary search in `extra`, and anything else
// becomes a question mark. The result must be an element of `face.glyphs`, because Ink works out
// an index from its address.
const Font::Glyph& Font::GlyphOf(const Face& face, char32_t c) {
    if (c > LAST_CHAR) {
        auto found = std::lower_bound(face.extra.begin(), face.extra.end(), c);
        if (found != face.extra.end() && *found == c)
            return face.glyphs[std::size_t(GLYPH_COUNT) + std::size_t(found - face.extra.begin())];
    }
    if (c < FIRST_CHAR || c > LAST_CHAR) c = U'?';
    return face.glyphs[std::size_t(c - FIRST_CHAR)];
}

std::u32string Font::Decode(std::string_view utf8) { return Utf8::Decode(utf8); }

// The sum of the advances, without kerning or rounding.
float Font::Width(const Face& face, std::u32string_view text) {
    float w = 0;
    for (char32_t c : text) w += GlyphOf(face, c).xadvance;
    return w;
}

namespace {
// Kana and ideographs may break anywhere, except before closing punctuation and the long-vowel
// mark; Latin words break at spaces.
bool BreaksAround(char32_t c) {
    // Hangul is in none of these ranges, so Korean text breaks at spaces, like Latin.
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF01 && c <= 0xFF60) || (c >= 0x3000 && c <= 0x303F);
}
bool StaysWithPrevious(char32_t c) {
    // Small kana are listed too, so that they do not begin a line.
    return std::u32string_view(U"、。，．！？）」』ー〜ァィゥェォッャュョぁぃぅぇぉっゃゅょ").find(c) != std::u32string_view::npos;
}

// `text` is a view into the paragraph itself, not a copy: JoinedPieces works out positions from
// its address.
struct Piece {
    std::u32string_view text;
    bool spaceBefore = false;
};

// "GO 手、A" gives "GO", "手、" and "A", with a space noted before the first two. Runs of spaces count
// as one and trailing ones vanish. The mark on the first piece has no effect, as Layout adds no
// space to an empty line.
std::vector<Piece> BreakablePieces(std::u32string_view paragraph) {
    std::vector<Piece> pieces;
    bool space = false;
    for (std::size_t i = 0; i < paragraph.size();) {
        if (paragraph[i] == U' ') {
            space = true;
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        if (BreaksAround(paragraph[i])) {
            while (end < paragraph.size() && StaysWithPrevious(paragraph[end])) ++end;
        } else {
            while (end < paragraph.size() && paragraph[end] != U' ' && !BreaksAround(paragraph[end])) ++end;
        }
        pieces.push_back({paragraph.substr(i, end - i), space || pieces.empty()});
        space = false;
        i = end;
    }
    return pieces;
}

bool IsDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= 0xFF10 && c <= 0xFF19); }
bool ClosesBefore(char32_t c) { return std::u32string_view(U"%‰!?:;»›)]}…").find(c) != std::u32string_view::npos; }
bool OpensAfter(char32_t c) { return c == U'«' || c == U'‹'; }

// A number stays with the word it counts ("6 MOVES", "6手"), and French-style spaced
// punctuation ("50 %", "« oui »") with its word, unless the two together are wider than the box.
std::vector<Piece> JoinedPieces(const Font::Face& face, std::u32string_view paragraph, float maxWidth) {
    std::vector<Piece> pieces;
    for (const Piece& piece : BreakablePieces(paragraph)) {
        if (!pieces.empty()) {
            std::u32string_view last = pieces.back().text;
            // The test is on the piece as joined so far, so joins chain: "« 50 % »" becomes "«
            // 50", then "« 50 %", then the whole.
            if (IsDigit(last.back()) || OpensAfter(last.back()) || ClosesBefore(piece.text.front())) {
                // The joined view runs from the start of the last piece to the end of this one,
                // and so keeps the spaces written between them.
                std::size_t from = std::size_t(last.data() - paragraph.data());
                std::size_t to = std::size_t(piece.text.data() - paragraph.data()) + piece.text.size();
                std::u32string_view joined = paragraph.substr(from, to - from);
                if (Font::Width(face, joined) <= maxWidth) {
                    pieces.back().text = joined;
                    continue;
                }
            }
        }
        pieces.push_back(piece);
    }
    return pieces;
}
}

// Each newline ends a line, so an empty text gives one empty line and a trailing newline adds
// another.
std::vector<Font::Line> Font::Layout(const Face& face, std::u32string_view text, float maxWidth) {
    std::vector<Line> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(U'\n', start);
        std::u32string_view paragraph = text.substr(start, end == std::u32string_view::npos ? end : end - start);
        // A width of zero or less means no wrapping. A paragraph that fits is kept as written,
        // repeated spaces included.
        if (maxWidth <= 0 || Width(face, paragraph) <= maxWidth) {
            lines.push_back({std::u32string(paragraph), Width(face, paragraph)});
        } else {
            // Greedy wrap; a piece wider than the box stands alone on its line.
            std::u32string current;
            for (const Piece& piece : JoinedPieces(face, paragraph, maxWidth)) {
                std::u32string candidate = current;
                if (piece.spaceBefore && !current.empty()) candidate += U' ';
                candidate += piece.text;
                // With a box of 100, "AA" of 60, a space of 10 and "BB" of 50 make 120: "AA" goes
                // out and "BB" starts the next line without its space. The test for an empty line
                // keeps a piece that is too wide from leaving a blank line before it.
                if (!current.empty() && Width(face, candidate) > maxWidth) {
                    lines.push_back({current, Width(face, current)});
                    current = std::u32string(piece.text);
                } else {
                    current = std::move(candidate);
                }
            }
            // The last line is still waiting here; a paragraph of nothing but spaces gives an
            // empty one, so it keeps its height.
            lines.push_back({current, Width(face, current)});
        }
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }
    return lines;
}
