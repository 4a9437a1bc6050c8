#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Redraw.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"

void Text::SetText(std::string value) {
    if (value == content) return;
    content = std::move(value);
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
    Redraw::Request();
}

void Text::SetBestFit(bool value) {
    if (value == fitting) return;
    fitting = value;
    Redraw::Request();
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
    if (fitting && place.box.width > 0) {
        if (Font* font = Font::Default()) {
            const Font::Face& face = font->FaceAt(int(std::lround(pixels)));
            float widest = 0;
            for (const auto& line : Font::Layout(face, Font::Decode(content), wrapping ? place.box.width : 0))
                widest = std::max(widest, line.width);
            if (widest > place.box.width) pixels = std::floor(pixels * place.box.width / widest);
        }
    }
    context.DrawText(content, pixels, place.box, align, drawnColor(), wrapping);
}
