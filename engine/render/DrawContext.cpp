#include "engine/render/DrawContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/PngFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureCache.h"

namespace {
constexpr int MAX_LEVEL = TextureCache::MAX_ATLAS_LEVEL;

Uint8 Channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Whether `a`, on whole pixels, covers `b` wholly: drawing it leaves nothing of `b` showing.
bool Covers(ReferenceView::Area a, ReferenceView::Area b) {
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    return whole(a.x) && whole(a.y) && whole(a.width) && whole(a.height) && a.x <= b.x && a.y <= b.y &&
           a.x + a.width >= b.x + b.width && a.y + a.height >= b.y + b.height;
}

ReferenceView::Area Intersect(ReferenceView::Area a, ReferenceView::Area b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}

DrawContext::DrawContext(SDL_Renderer* target, const RenderView& view, std::vector<DrawOp>* record)
    : renderer(target), recording(record), frameView(view) {
    SDL_RendererInfo info;
    softwareTarget = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    clips.push_back(view.area);
    ApplyClip();
}

void DrawContext::ApplyClip() {
    const ReferenceView::Area& c = clips.back();
    int x0 = int(std::floor(c.x)), y0 = int(std::floor(c.y));
    int x1 = int(std::ceil(c.x + c.width)), y1 = int(std::ceil(c.y + c.height));
    clipX = x0, clipY = y0, clipWidth = std::max(0, x1 - x0), clipHeight = std::max(0, y1 - y0);
}

void DrawContext::Emit(DrawOp& op) {
    op.clip = {clipX, clipY, clipWidth, clipHeight};
    if (recording)
        recording->push_back(op);
    else
        op.Run(renderer, op.clip);
}

void DrawContext::RecordAgain(std::vector<DrawOp>::const_iterator begin, std::vector<DrawOp>::const_iterator end,
                              bool underAfter) {
    if (recording) recording->insert(recording->end(), begin, end);
    pendingUnder = underAfter;
}

void DrawContext::PushClip(ReferenceView::Area box) {
    clips.push_back(Intersect(clips.back(), box));
    ApplyClip();
}

void DrawContext::PopClip() {
    if (clips.size() > 1) clips.pop_back();
    ApplyClip();
}

bool DrawContext::Visible(ReferenceView::Area box) const {
    const ReferenceView::Area& c = clips.back();
    return c.width > 0 && c.height > 0 && box.x < c.x + c.width && box.y < c.y + c.height && box.x + box.width > c.x &&
           box.y + box.height > c.y;
}

void DrawContext::DrawSprite(const Sprite& sprite, ReferenceView::Area box, float degrees, Vector2 centre, bool flipX,
                             bool flipY, Color color) {
    if (color.a <= 0 || box.width <= 0 || box.height <= 0) return;
    // A turned box stays within the circle about its centre that holds all four corners.
    float reach = std::hypot(std::max(centre.x, box.width - centre.x), std::max(centre.y, box.height - centre.y));
    ReferenceView::Area bounds = degrees == 0 ? box : ReferenceView::Area{box.x + centre.x - reach, box.y + centre.y - reach, 2 * reach, 2 * reach};
    if (!Visible(bounds)) return;
    // A sprite drawn at under half its baked size comes from a halved copy of its atlas: smoother,
    // and far less to filter.
    int level = 0;
    while (level < MAX_LEVEL && float(sprite.width >> (level + 1)) >= box.width && float(sprite.height >> (level + 1)) >= box.height)
        ++level;
    int atlas = sprite.texture;
    int x0 = sprite.x >> level, y0 = sprite.y >> level;
    int x1 = (sprite.x + sprite.width + (1 << level) - 1) >> level, y1 = (sprite.y + sprite.height + (1 << level) - 1) >> level;
    const SDL_Rect inAtlas{x0, y0, x1 - x0, y1 - y0};
    // Made first: making an atlas marks its opaque sprites. A GPU's levels go in one by one, and a
    // first frame waits only for those it draws.
    if (!TextureCache::Atlas(renderer, atlas, softwareTarget ? std::max(level, 1) : level)) return;
    // What to draw from is asked for only where no scaled copy stands in for it, so that a
    // full-size texture nothing draws from any more can go.
    auto source = [&]() -> TextureCache::Place {
        return level == 0 ? TextureCache::FullSize(renderer, sprite) : TextureCache::Place{TextureCache::Atlas(renderer, atlas, level), x0, y0};
    };
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);

    // The software renderer filters a scaled copy slowly, every time: it gets a copy scaled once.
    int toWidth = int(std::lround(box.width)), toHeight = int(std::lround(box.height));
    const bool copies = sprite.opaque && color.a >= 1 && degrees == 0 && !flipX && !flipY;
    const SDL_Color tint{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    if (!(pendingUnder && copies && Covers(box, underBox) && Covers(clips.back(), underBox))) FlushUnder();
    pendingUnder = false;
    // An opaque one gets a copy without alpha even at its own size: the window's pixels have none,
    // and a copy between equal layouts is a plain copy of rows.
    const bool sameSize = toWidth == inAtlas.w && toHeight == inAtlas.h;
    if (softwareTarget && degrees == 0 && flip == 0 && toWidth > 0 && toHeight > 0 && (!sameSize || copies)) {
        // Where the picture keeps its size it lands where SDL puts a copy of fractional place.
        SDL_Rect at = sameSize ? SDL_Rect{int(box.x), int(box.y), toWidth, toHeight}
                               : SDL_Rect{int(std::lround(box.x)), int(std::lround(box.y)), toWidth, toHeight};
        // A picture of one colour is the same picture at any size, so only what the clip shows is
        // scaled: a backdrop of one colour may span many screens.
        if (sprite.uniform && !sameSize) {
            const SDL_Rect clip{clipX, clipY, clipWidth, clipHeight};
            if (!SDL_IntersectRect(&at, &clip, &at)) return;
            toWidth = at.w, toHeight = at.h;
        }
        const TextureCache::Scaled key{atlas * (MAX_LEVEL + 1) + level, inAtlas.x, inAtlas.y, inAtlas.w, inAtlas.h, toWidth, toHeight, copies};
        SDL_Texture* scaledCopy = TextureCache::FindScaled(renderer, key);
        TextureCache::Place from;
        if (!scaledCopy) {
            if (!(from = source()).texture) return;
            scaledCopy = TextureCache::GetScaled(renderer, key, from.texture, from.x, from.y);
        }
        // A size asked for the first time is drawn from the atlas onto the same whole pixels its
        // copy will take, so that the first frame of a still screen looks like the next.
        DrawOp op{DrawOp::Kind::Copy, scaledCopy ? scaledCopy : from.texture,
                  scaledCopy ? SDL_Rect{0, 0, toWidth, toHeight} : SDL_Rect{from.x, from.y, inAtlas.w, inAtlas.h},
                  {float(at.x), float(at.y), float(at.w), float(at.h)}, 0, {}, 0, tint,
                  copies ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, {}};
        Emit(op);
        return;
    }
    const TextureCache::Place from = source();
    if (!from.texture) return;
    // Blending an opaque picture changes nothing but costs the most (a backdrop covers the screen).
    DrawOp op{degrees == 0 && flip == 0 ? DrawOp::Kind::Copy : DrawOp::Kind::Turned, from.texture,
              {from.x, from.y, inAtlas.w, inAtlas.h}, {box.x, box.y, box.width, box.height}, double(degrees),
              {centre.x, centre.y}, flip, tint, copies ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, {}};
    Emit(op);
}

void DrawContext::DrawText(std::string_view utf8, float pixelSize, ReferenceView::Area box, TextAnchor anchor, Color color,
                           bool wrap) {
    FlushUnder();
    Font* font = Font::Default();
    if (!font || utf8.empty() || color.a <= 0 || pixelSize < 1) return;
    const Font::Face& face = font->FaceAt(int(std::lround(pixelSize)));
    const auto lines = Font::Layout(face, Font::Decode(utf8), wrap ? box.width : 0);
    int column = int(anchor) % 3, row = int(anchor) / 3;
    float blockHeight = face.lineHeight * float(lines.size());
    float top = box.y + (box.height - blockHeight) * float(row) * 0.5f;
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    if (!Visible({box.x + (box.width - widest) * float(column) * 0.5f, top, widest, blockHeight})) return;

    // Glyphs shown for the first time are drawn into the sheet, and into its texture where it has one.
    std::vector<Font::Area> inked;
    for (const auto& line : lines) {
        auto drawn = font->Ink(face, line.text);
        inked.insert(inked.end(), drawn.begin(), drawn.end());
    }
    TextureCache::Update(face.textureKey, face.sheet, inked);
    SDL_Texture* t = TextureCache::Sheet(renderer, face.textureKey, face.sheet, [&face] { return Font::Drawn(face); });
    if (!t) return;
    const SDL_Color tint{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    // Whole pixels keep the baked glyphs sharp.
    float baseline = std::round(top + face.ascent);
    for (const auto& line : lines) {
        float pen = std::round(box.x + (box.width - line.width) * float(column) * 0.5f);
        for (char32_t c : line.text) {
            const Font::Glyph& g = Font::GlyphOf(face, c);
            if (g.x1 > g.x0 && g.y1 > g.y0) {
                SDL_Rect src{g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0};
                SDL_FRect dst{pen + g.xoff, baseline + g.yoff, g.xoff2 - g.xoff, g.yoff2 - g.yoff};
                DrawOp op{DrawOp::Kind::Copy, t, src, dst, 0, {}, 0, tint, SDL_BLENDMODE_BLEND, {}};
                Emit(op);
            }
            pen += g.xadvance;
        }
        baseline += std::round(face.lineHeight);
    }
}

void DrawContext::FillUnder(ReferenceView::Area box, Color color) {
    pendingUnder = true;
    underBox = box;
    underColor = color;
}

void DrawContext::FlushUnder() {
    if (!pendingUnder) return;
    pendingUnder = false;
    Fill(underBox, underColor);
}

void DrawContext::Fill(ReferenceView::Area box, Color color) {
    FlushUnder();
    if (color.a <= 0 || !Visible(box)) return;
    // Opaque fills skip blending: a full-screen backdrop then costs a plain memory fill.
    DrawOp op{DrawOp::Kind::Fill, nullptr, {}, {box.x, box.y, box.width, box.height}, 0, {}, 0,
              {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)},
              color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, {}};
    Emit(op);
}
