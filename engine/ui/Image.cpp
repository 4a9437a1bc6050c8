/*
 * Draws a sprite or a plain block in the widget's rectangle, taking size and pivot from the
 * RectTransform and scale and turn from the transform. The sprite is held by bare pointer and not
 * owned, so it must outlive its use here.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Redraw.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

void Image::SetSprite(const Sprite* s) {
    if (s == picture) return;
    picture = s;
    Redraw::Request();
}

void Image::Draw(DrawContext& context) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const RenderView& view = context.view();
    Vector2 size = rt->size();
    Vector3 scale = transform().lossyScale();
    Vector2 worldSize{size.x * scale.x, size.y * scale.y};
    Vector2 pivot = rt->pivot();
    if (preserveAspect && picture && picture->width > 0 && picture->height > 0) {
        // Shrink one side around the rectangle's centre, keeping the pivot where the layout put it.
        float k = std::min(size.x / float(picture->width), size.y / float(picture->height));
        Vector2 fitted{float(picture->width) * k, float(picture->height) * k};
        // The pivot is restated as a fraction of the fitted size: a square sprite in a 200 × 100
        // rectangle becomes 100 × 100, and a pivot x of 0 becomes -0.5, 50 pixels left of the
        // picture. The floor avoids dividing by zero.
        pivot = {0.5f + (pivot.x - 0.5f) * size.x / std::max(fitted.x, 1e-6f),
                 0.5f + (pivot.y - 0.5f) * size.y / std::max(fitted.y, 1e-6f)};
        worldSize = {fitted.x * scale.x, fitted.y * scale.y};
    }
    auto place = view.Place(transform().position(), worldSize, pivot, transform().eulerAngles().z);
    if (picture)
        context.DrawSprite(*picture, place.box, place.degrees, place.centre, place.flipX, place.flipY, drawnColor());
    else
        context.Fill(place.box, drawnColor());
}
