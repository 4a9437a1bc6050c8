#pragma once

#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

// A label in its rectangle: UTF-8, lines at '\n', wrapped at spaces to the rectangle's width.
// fontSize is in canvas pixels; with bestFit a line too wide for the rectangle draws smaller.
class Text : public Graphic {
public:
    Text() { tint = Color(0.196f, 0.196f, 0.196f, 1); }

    const std::string& text() const { return content; }
    void SetText(std::string value);
    int fontSize() const { return size; }
    void SetFontSize(int value);
    TextAnchor alignment() const { return align; }
    void SetAlignment(TextAnchor value);
    bool wrap() const { return wrapping; }
    void SetWrap(bool value);
    bool bestFit() const { return fitting; }
    void SetBestFit(bool value);

    void Draw(DrawContext& context) override;

private:
    std::string content;
    int size = 14;
    TextAnchor align = TextAnchor::UpperLeft;
    bool wrapping = true;
    bool fitting = false;
};
