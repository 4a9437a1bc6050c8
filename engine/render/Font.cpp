#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <memory>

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
constexpr std::uint64_t FONT_TEXTURE_KEYS = std::uint64_t(1) << 40;
constexpr int GLYPH_COUNT = int(Font::LAST_CHAR - Font::FIRST_CHAR + 1);
std::uint64_t nextFontId = 0;
}

struct Font::Data {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    std::uint64_t id = 0;
};

Font::~Font() = default;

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
        font->SetFallback(std::move(fallback));
    }
    return font.get();
}

void Font::SetFallback(std::unique_ptr<Font> font) {
    fallback = std::move(font);
    DropFaces(0);
}

void Font::DropFaces(std::size_t keep) {
    while (faces.size() > keep) {
        auto oldest = std::min_element(faces.begin(), faces.end(), [](const auto& a, const auto& b) {
            return (a.second ? a.second->used : 0) < (b.second ? b.second->used : 0);
        });
        if (oldest->second) TextureCache::Invalidate(oldest->second->textureKey);
        faces.erase(oldest);
    }
}

const Font::Face& Font::FaceAt(int pixelSize) {
    if (generation != Catalogue::Generation()) {
        generation = Catalogue::Generation();
        DropFaces(0);
    }
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    if (!faces.count(pixelSize)) DropFaces(MAX_FACES - 1);
    auto& slot = faces[pixelSize];
    if (slot) {
        slot->used = ++asks;
        return *slot;
    }
    auto face = std::make_unique<Face>();
    face->pixelSize = pixelSize;
    face->textureKey = FONT_TEXTURE_KEYS + (std::uint64_t(generation) << 24) + data->id * 1024 + std::uint64_t(pixelSize);
    float scale = stbtt_ScaleForPixelHeight(&data->info, float(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&data->info, &ascent, &descent, &gap);
    face->ascent = float(ascent) * scale;
    face->lineHeight = float(ascent - descent + gap) * scale;

    // Latin-1 and the catalogue's characters from the typeface; what it lacks from the fallback.
    std::vector<int> own, borrowed;
    for (char32_t c : Catalogue::Characters()) {
        if (c <= LAST_CHAR) continue;
        if (stbtt_FindGlyphIndex(&data->info, int(c)))
            own.push_back(int(c));
        else if (fallback && stbtt_FindGlyphIndex(&fallback->data->info, int(c)))
            borrowed.push_back(int(c));
    }
    std::vector<stbtt_packedchar> packed(std::size_t(GLYPH_COUNT) + own.size() + borrowed.size());
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = float(pixelSize);
    ranges[0].first_unicode_codepoint_in_range = int(FIRST_CHAR);
    ranges[0].num_chars = GLYPH_COUNT;
    ranges[0].chardata_for_range = packed.data();
    ranges[1].font_size = float(pixelSize);
    ranges[1].array_of_unicode_codepoints = own.data();
    ranges[1].num_chars = int(own.size());
    ranges[1].chardata_for_range = packed.data() + GLYPH_COUNT;
    stbtt_pack_range borrowedRange = ranges[1];
    borrowedRange.array_of_unicode_codepoints = borrowed.data();
    borrowedRange.num_chars = int(borrowed.size());
    borrowedRange.chardata_for_range = packed.data() + GLYPH_COUNT + own.size();

    // Grow the sheet until every glyph fits: each size only packs the glyphs' rectangles, and the
    // glyphs are drawn once, into the size they fit, as stbtt_PackFontRanges would have drawn them.
    const int ownRanges = own.empty() ? 1 : 2;
    std::vector<stbrp_rect> ownRects(packed.size() - borrowed.size()), borrowedRects(borrowed.size());
    auto pack = [&](stbtt_pack_context& context) {
        for (stbtt_packedchar& c : packed) c.x0 = c.y0 = c.x1 = c.y1 = 0;
        bool all = true;
        auto place = [&all, &context](const stbtt_fontinfo& info, stbtt_pack_range* range, int count, std::vector<stbrp_rect>& rects) {
            int n = stbtt_PackFontRangesGatherRects(&context, &info, range, count, rects.data());
            stbtt_PackFontRangesPackRects(&context, rects.data(), n);
            for (int i = 0; i < n; ++i) all = all && rects[std::size_t(i)].was_packed;
        };
        place(data->info, ranges, ownRanges, ownRects);
        if (!borrowed.empty()) place(fallback->data->info, &borrowedRange, 1, borrowedRects);
        return all;
    };
    int width = 128, height = 128;
    for (;;) {
        stbtt_pack_context context;
        bool ok = stbtt_PackBegin(&context, nullptr, width, height, 0, 1, nullptr) != 0;
        if (ok) {
            ok = pack(context);
            stbtt_PackEnd(&context);
        }
        if (ok || width >= 4096) break;
        (width <= height ? width : height) *= 2;
    }
    const std::size_t area = std::size_t(width) * std::size_t(height);
    // Not vectors: at the web build's size-first optimisation their fills go a byte a call.
    std::unique_ptr<unsigned char[]> coverage(new unsigned char[area]);
    stbtt_pack_context context;
    if (stbtt_PackBegin(&context, coverage.get(), width, height, 0, 1, nullptr)) {
        pack(context);
        stbtt_PackFontRangesRenderIntoRects(&context, &data->info, ranges, ownRanges, ownRects.data());
        if (!borrowed.empty()) stbtt_PackFontRangesRenderIntoRects(&context, &fallback->data->info, &borrowedRange, 1, borrowedRects.data());
        stbtt_PackEnd(&context);
    } else {
        std::fill_n(coverage.get(), area, 0);
    }
    face->sheet.width = width;
    face->sheet.height = height;
    std::unique_ptr<std::uint8_t[]> sheet(new std::uint8_t[area * 4]);
    for (std::size_t i = 0; i < area; ++i) {
        std::uint8_t* p = &sheet[i * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = coverage[i];
    }
    face->sheet.pixels.assign(sheet.get(), sheet.get() + area * 4);
    // The glyphs in code point order after Latin-1, for GlyphOf's search.
    std::vector<std::pair<char32_t, std::size_t>> order;
    for (std::size_t i = 0; i < own.size(); ++i) order.emplace_back(char32_t(own[i]), GLYPH_COUNT + i);
    for (std::size_t i = 0; i < borrowed.size(); ++i) order.emplace_back(char32_t(borrowed[i]), GLYPH_COUNT + own.size() + i);
    std::sort(order.begin(), order.end());
    auto glyph = [](const stbtt_packedchar& c) {
        return Glyph{c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xoff2, c.yoff2, c.xadvance};
    };
    face->glyphs.reserve(packed.size());
    for (int i = 0; i < GLYPH_COUNT; ++i) face->glyphs.push_back(glyph(packed[std::size_t(i)]));
    for (const auto& [c, index] : order) {
        face->extra.push_back(c);
        face->glyphs.push_back(glyph(packed[index]));
    }
    face->used = ++asks;
    slot = std::move(face);
    return *slot;
}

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

float Font::Width(const Face& face, std::u32string_view text) {
    float w = 0;
    for (char32_t c : text) w += GlyphOf(face, c).xadvance;
    return w;
}

namespace {
// Kana and ideographs may break anywhere, except before closing punctuation and the long-vowel
// mark; Latin words break at spaces.
bool BreaksAround(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF01 && c <= 0xFF60) || (c >= 0x3000 && c <= 0x303F);
}
bool StaysWithPrevious(char32_t c) {
    return std::u32string_view(U"、。，．！？）」』ー〜ァィゥェォッャュョぁぃぅぇぉっゃゅょ").find(c) != std::u32string_view::npos;
}

struct Piece {
    std::u32string_view text;
    bool spaceBefore = false;
};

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
            if (IsDigit(last.back()) || OpensAfter(last.back()) || ClosesBefore(piece.text.front())) {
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

std::vector<Font::Line> Font::Layout(const Face& face, std::u32string_view text, float maxWidth) {
    std::vector<Line> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(U'\n', start);
        std::u32string_view paragraph = text.substr(start, end == std::u32string_view::npos ? end : end - start);
        if (maxWidth <= 0 || Width(face, paragraph) <= maxWidth) {
            lines.push_back({std::u32string(paragraph), Width(face, paragraph)});
        } else {
            // Greedy wrap; a piece wider than the box stands alone on its line.
            std::u32string current;
            for (const Piece& piece : JoinedPieces(face, paragraph, maxWidth)) {
                std::u32string candidate = current;
                if (piece.spaceBefore && !current.empty()) candidate += U' ';
                candidate += piece.text;
                if (!current.empty() && Width(face, candidate) > maxWidth) {
                    lines.push_back({current, Width(face, current)});
                    current = std::u32string(piece.text);
                } else {
                    current = std::move(candidate);
                }
            }
            lines.push_back({current, Width(face, current)});
        }
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }
    return lines;
}
