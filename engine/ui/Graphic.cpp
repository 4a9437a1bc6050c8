/*
 * Keeps a widget's two colours and requests a redraw only when one really changes, so repeated
 * sets cost no drawing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Redraw.h"
#include "engine/ui/RectTransform.h"

void Graphic::SetColor(Color c) {
    if (c == tint) return;
    tint = c;
    Redraw::Request();
}

void Graphic::SetStateTint(Color c) {
    if (c == state) return;
    state = c;
    Redraw::Request();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
