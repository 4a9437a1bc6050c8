/*
 * Setters compare before storing, so setting the current value again requests no redraw.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Redraw.h"

// Taken by value, so the new string can be moved into place after the comparison.
void TextMesh::SetText(std::string value) {
    if (value == content) return;
    content = std::move(value);
    Redraw::Request();
}

void TextMesh::SetColor(Color c) {
    if (c == tint) return;
    tint = c;
    Redraw::Request();
}

// Compared exactly: even a tiny difference requests a redraw.
void TextMesh::SetCharacterSize(float value) {
    if (value == lineHeight) return;
    lineHeight = value;
    Redraw::Request();
}

void TextMesh::SetAnchor(TextAnchor value) {
    if (value == textAnchor) return;
    textAnchor = value;
    Redraw::Request();
}

void TextMesh::SetSortingOrder(int value) {
    if (value == order) return;
    order = value;
    Redraw::Request();
}
