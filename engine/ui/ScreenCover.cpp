/*
 * Sizes a widget to the whole screen in canvas pixels, on enable and on every update. Fit needs a
 * RectTransform on the same object and leaves it alone when the values already match.
 */
#include "engine/ui/ScreenCover.h"

#include "engine/render/ReferenceView.h"
#include "engine/ui/RectTransform.h"

void ScreenCover::Fit() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    ReferenceView::Edges beyond = ReferenceView::extra();
    float w = ReferenceView::REFERENCE_WIDTH + beyond.left + beyond.right;
    float h = ReferenceView::REFERENCE_HEIGHT + beyond.top + beyond.bottom;
    if (aspect > 0) {
        // Only the side that falls short grows: 480 × 800 with an aspect of 1 becomes 800 × 800.
        if (w / h > aspect) h = w / aspect;
        else w = h * aspect;
    }
    // The canvas's origin is the reference area's centre; y runs up.
    Vector2 centre{(beyond.right - beyond.left) * 0.5f, (beyond.top - beyond.bottom) * 0.5f};
    Vector2 size = rect->sizeDelta(), at = rect->anchoredPosition();
    bool placed = rect->anchorMin().x == 0.5f && rect->anchorMin().y == 0.5f && rect->anchorMax().x == 0.5f &&
                  rect->anchorMax().y == 0.5f && rect->pivot().x == 0.5f && rect->pivot().y == 0.5f;
    if (placed && size.x == w && size.y == h && at.x == centre.x && at.y == centre.y) return;
    rect->Place({0.5f, 0.5f}, centre, {w, h});
}
