#pragma once

#include <string>
#include <string_view>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

// A label in its rectangle: UTF-8, lines at '\n', wrapped at spaces (and between Japanese
// characters) to the rectangle's width. fontSize is in canvas pixels. With bestFit (the default)
// a text too wide for its rectangle, or wrapped onto more lines than its height holds, draws
// smaller, so no translation runs out of its box.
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

    // The pixel size at which `content`, asked at `pixels`, fits a box of width x height pixels.
    static float FittedPixels(std::string_view content, float pixels, float width, float height, bool wrap);

private:
    std::string content;
    int size = 14;
    TextAnchor align = TextAnchor::UpperLeft;
    bool wrapping = true;
    bool fitting = true;
    // The last size worked out, kept while the text, its size, box and language stay: a label is
    // drawn each frame, and trying sizes lays it out many times.
    struct Fit {
        float pixels = -1, width = 0, height = 0;
        int generation = -1;
        float fitted = 0;
    };
    Fit lastFit;
};
