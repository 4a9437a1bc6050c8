/*
 * Draws widgets on a canvas and reads single pixels back: images stretched or fitted, plain blocks
 * of colour, and text shrunk to its box. SetUp makes the canvas and Widget adds boxes of known
 * place, from which the sampled points are chosen. Each Renderer::Capture() shows the scene as it
 * stands at that moment, so a test changes a widget and captures again to see the effect. Looking
 * up components by class is checked on the same widgets.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DrawingTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
class CanvasDrawingTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A widget 200 × 200 canvas pixels at the canvas's centre: screen 140..340 by 300..500.
    GameObject* Widget(const char* name) {
        GameObject* o = GameObject::Create(name, &canvas->transform());
        // The widget has no graphic yet; each test adds the one it needs.
        o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
        return o;
    }
    GameObject* canvas = nullptr;
};

TEST_F(CanvasDrawingTest, AnImageFillsItsRectangleOrFitsInsideIt) {
    auto* stretched = Widget("Stretched")->AddComponent<Image>();
    stretched->SetSprite(SpriteAtlas::Find("wide"));
    stretched->SetColor({0, 0, 1, 1});
    RgbaImage shot = Renderer::Capture();
    // This point lies 10 pixels in from the box's upper left corner, so it is blue only if the
    // image fills the whole box.
    EXPECT_EQ(At(shot, 150, 310), (Rgb{0, 0, 255}));

    stretched->preserveAspect = true;  // 2:1 in a square: a band 100 pixels tall through the middle
    shot = Renderer::Capture();
    EXPECT_EQ(At(shot, 150, 310), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(shot, 150, 400), (Rgb{0, 0, 255}));
    // The band is 200 / 2 = 100 pixels tall and centred on y = 400, so it runs from 350 to 450:
    // 355 is just inside and 345 just outside.
    EXPECT_EQ(At(shot, 240, 355), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(shot, 240, 345), (Rgb{0, 0, 0}));
}

TEST_F(CanvasDrawingTest, AComponentIsFoundByItsOwnClassOrABaseButNeverBySiblingClasses) {
    GameObject* label = Widget("Label");
    auto* text = label->AddComponent<Text>();
    auto* image = label->AddComponent<Image>();
    EXPECT_EQ(label->GetComponent<Image>(), image);
    EXPECT_EQ(label->GetComponent<Text>(), text);
    EXPECT_EQ(label->GetComponent<Graphic>(), text);  // the first one added
    EXPECT_EQ(label->GetComponent<Canvas>(), nullptr);
    EXPECT_NE(label->GetComponent<RectTransform>(), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Image>(), image);
    std::vector<Graphic*> graphics;
    canvas->GetComponentsInChildren(graphics);
    // The search takes in both kinds of Graphic and keeps the order they were added in; the
    // RectTransform is no Graphic and stays out.
    EXPECT_EQ(graphics, (std::vector<Graphic*>{text, image}));
}

TEST_F(CanvasDrawingTest, AnImageWithoutASpriteIsABlockOfItsColour) {
    Widget("Cover")->AddComponent<Image>()->SetColor({1, 1, 1, 0.5f});
    RgbaImage shot = Renderer::Capture();
    // Half-transparent white over black gives 0.5 × 255 = 127.5, and the tolerance allows for
    // rounding either way.
    EXPECT_NEAR(At(shot, 240, 400).g, 128, 2);
    EXPECT_EQ(At(shot, 100, 400), (Rgb{0, 0, 0}));
}

TEST_F(CanvasDrawingTest, BestFitShrinksALineTooWideForItsRectangle) {
    auto* text = Widget("Long")->AddComponent<Text>();
    text->SetText("WWWWWWWWWWWWWWWW");
    text->SetFontSize(40);
    text->SetColor(Color::white());
    // With wrapping off the text stays on one line, so it can only run over or shrink.
    text->SetWrap(false);
    text->SetBestFit(false);
    text->SetAlignment(TextAnchor::MiddleCenter);
    // Scans the single row y = 400, the middle of the box, where the centred line crosses it. If
    // nothing is lit it returns the picture's width and -1.
    auto widthLit = [] {
        RgbaImage shot = Renderer::Capture();
        int x0 = shot.width, x1 = -1;
        for (int x = 0; x < shot.width; ++x)
            if (At(shot, x, 400).r > 128) x0 = std::min(x0, x), x1 = std::max(x1, x);
        return std::pair{x0, x1};
    };
    auto [wideLeft, wideRight] = widthLit();
    EXPECT_LT(wideLeft, 140);  // spills over both sides
    EXPECT_GT(wideRight, 340);
    text->SetBestFit(true);
    auto [fitLeft, fitRight] = widthLit();
    EXPECT_GE(fitLeft, 140);
    EXPECT_LE(fitRight, 340);
    // Keeps the fit from passing by shrinking too far: the line has to use more than 150 of the
    // 200 pixels. It also catches an empty row, which the two checks above would let through.
    EXPECT_GT(fitRight - fitLeft, 150);
}
// A label keeps the size it was fitted to only while nothing that fitting depends on changes:
// each change draws as a label made with it from the start.
TEST_F(CanvasDrawingTest, AFittedLabelFitsAgainWhenItsTextSizeBoxOrWrappingChanges) {
    // Each change is a plain function on a Text, so the very same one can be applied to the old
    // label and to the new.
    struct Change {
        const char* what;
        void (*apply)(Text&);
    };
    // The rows pull both ways: longer text or a narrower box calls for a smaller size, while "WW"
    // leaves room to grow back.
    const Change changes[] = {
        {"text", [](Text& t) { t.SetText("WWWWWWWWWWWWWWWWWWWWWWWW"); }},
        {"shorter text", [](Text& t) { t.SetText("WW"); }},
        {"size", [](Text& t) { t.SetFontSize(60); }},
        {"wrapping", [](Text& t) { t.SetWrap(true); }},
        {"box", [](Text& t) { t.GetComponent<RectTransform>()->SetSizeDelta({120, 200}); }},
    };
    auto label = [this](const char* name) {
        auto* text = Widget(name)->AddComponent<Text>();
        text->SetText("WWWW WWWW WWWW WWWW");
        text->SetFontSize(40);
        text->SetColor(Color::white());
        text->SetWrap(false);
        text->SetAlignment(TextAnchor::MiddleCenter);
        return text;
    };
    for (const Change& change : changes) {
        Text* fitted = label("Fitted");
        // This capture makes the label settle on a size for its first text, so the change has to
        // replace a result already worked out.
        Renderer::Capture();
        change.apply(*fitted);
        const RgbaImage changed = Renderer::Capture();
        // Both labels occupy the same box, so the old one is switched off or it would be drawn
        // along with the new one.
        fitted->gameObject().SetActive(false);
        Text* fresh = label("Fresh");
        change.apply(*fresh);
        // The fresh label has not been drawn before its change, so equal pixels mean that nothing
        // of the earlier fit is left in the old one.
        EXPECT_TRUE(Renderer::Capture().pixels == changed.pixels) << change.what;
        fresh->gameObject().SetActive(false);
    }
}
}
