/*
 * Keeps what a world text shows in private fields, changed from outside only through setters that
 * request a redraw when a value differs.
 */
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/objects/Component.h"
#include "engine/render/TextAnchor.h"


// Text drawn in the world at its object's transform.
class TextMesh : public Component {
public:
    TextMesh() : Component(TEXT_MESH) {}
    // Refers to the stored string, so a later SetText changes it; copy it to keep the old text.
    const std::string& text() const { return content; }
    void SetText(std::string value);
    Color color() const { return tint; }
    void SetColor(Color c);
    // Height of a line in world units.
    float characterSize() const { return lineHeight; }
    void SetCharacterSize(float value);
    TextAnchor anchor() const { return textAnchor; }
    void SetAnchor(TextAnchor value);
    int sortingOrder() const { return order; }
    void SetSortingOrder(int value);

private:
    std::string content;
    Color tint = Color::white();
    float lineHeight = 0.3f;
    TextAnchor textAnchor = TextAnchor::MiddleCenter;
    int order = 0;
};

// The same role the constructor passes to Component; change both together.
template <>
inline constexpr Component::Role roleOf<TextMesh> = Component::TEXT_MESH;
