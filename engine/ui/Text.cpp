#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Catalogue.h"
#include "engine/core/Redraw.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"

void Text::SetText(std::string value) {
    if (value == content) return;
    content = std::move(value);
    lastFit = {};
    Redraw::Request();
}

void Text::SetFontSize(int value) {
    if (value == size) return;
    size = value;
    Redraw::Request();
}

void Text::SetAlignment(TextAnchor value) {
    if (value == align) return;
    align = value;
    Redraw::Request();
}

void Text::SetWrap(bool value) {
    if (value == wrapping) return;
    wrapping = value;
    lastFit = {};
    Redraw::Request();
}

void Text::SetBestFit(bool value) {
    if (value == fitting) return;
    fitting = value;
    Redraw::Request();
}

float Text::FittedPixels(std::string_view content, float pixels, float width, float height, bool wrap) {
    Font* font = Font::Default();
    if (!font || width <= 0 || content.empty()) return pixels;
    std::u32string text = Font::Decode(content);
    // Measured on the asked size's sheet, scaled: trying each smaller size on its own sheet would
    // bake a sheet per try.
    const Font::Face& face = font->FaceAt(int(std::lround(pixels)));
    // Wrapped lines hold all of the text but its spaces, none wider than the box: a size needing
    // more lines than the box's height holds is passed over without laying the text out.
    float ink = 0;
    if (wrap)
        for (char32_t c : text)
            if (c != U' ' && c != U'\n') ink += Font::GlyphOf(face, c).xadvance;
    for (float candidate = pixels; candidate > float(Font::MIN_PIXEL_SIZE); candidate -= 1) {
        float scale = candidate / pixels;
        if (wrap) {
            const float fewest = std::ceil(ink * 0.9999f * scale / width);
            if (fewest >= 2 && face.lineHeight * fewest * scale > height) continue;
        }
        auto lines = Font::Layout(face, text, wrap ? width / scale : 0);
        float widest = 0;
        for (const auto& line : lines) widest = std::max(widest, line.width);
        // One line may stand taller than its box, as a designer sizes a box to the capitals.
        if (widest * scale <= width && (lines.size() == 1 || face.lineHeight * float(lines.size()) * scale <= height))
            return candidate;
        // A line too wide at this size cannot fit above the size that makes it fit.
        if (!wrap && widest * scale > width) candidate = std::min(candidate, std::floor(pixels * width / widest) + 1);
    }
    return float(Font::MIN_PIXEL_SIZE);
}

void Text::Draw(DrawContext& context) {
    RectTransform* rt = rectTransform();
    if (!rt || content.empty()) return;
    const RenderView& view = context.view();
    Vector2 s = rt->size();
    Vector3 scale = transform().lossyScale();
    auto place = view.Place(transform().position(), {s.x * std::fabs(scale.x), s.y * std::fabs(scale.y)}, rt->pivot(), 0);
    float pixelsPerUnit = std::fabs(scale.y) / view.unitsPerPixel;
    float pixels = float(size) * pixelsPerUnit;
    if (fitting) {
        const Fit asked{pixels, place.box.width, place.box.height, Catalogue::Generation(), 0};
        if (asked.pixels != lastFit.pixels || asked.width != lastFit.width || asked.height != lastFit.height ||
            asked.generation != lastFit.generation) {
            lastFit = asked;
            lastFit.fitted = FittedPixels(content, pixels, place.box.width, place.box.height, wrapping);
        }
        pixels = lastFit.fitted;
    }
    context.DrawText(content, pixels, place.box, align, drawnColor(), wrapping);
}
