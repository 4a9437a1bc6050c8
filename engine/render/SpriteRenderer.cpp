/*
 * Each setter stores a value only when it differs from the current one, then requests a redraw;
 * equal values return early.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Redraw.h"

void SpriteRenderer::SetSprite(const Sprite* s) {
    if (s == currentSprite) return;
    currentSprite = s;
    Redraw::Request();
}

void SpriteRenderer::SetColor(Color c) {
    if (c == tint) return;
    tint = c;
    Redraw::Request();
}

void SpriteRenderer::SetSortingOrder(int value) {
    if (value == order) return;
    order = value;
    Redraw::Request();
}
