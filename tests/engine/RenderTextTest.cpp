/*
 * Follows text from bytes to pixels: UTF-8 decoding, the glyph sheet kept for each pixel size,
 * line breaking, and labels and world text drawn into a captured image. A face has its metrics as
 * soon as FaceAt returns, while the pixels of its sheet come with Ink, so a test that reads the
 * sheet calls Ink first. The drawing tests set up a canvas or a world object, take
 * Renderer::Capture() and judge it by the bounds of its bright pixels, or by comparing two
 * captures byte for byte.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "DrawingTest.h"
#include "engine/core/Catalogue.h"
#include "engine/core/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// The input is raw bytes and the result is code points, so the lengths differ: "Caf\xC3\xA9
// \xC3\x9F" is 8 bytes but 6 characters.
struct Decoding {
    std::string utf8;
    std::u32string expected;
};

class DecodeTest : public testing::TestWithParam<Decoding> {};

TEST_P(DecodeTest, ReadsUtf8AndMarksWhatIsNot) { EXPECT_EQ(Font::Decode(GetParam().utf8), GetParam().expected); }

// The broken rows pin how much one question mark stands for: a bad byte gives one mark, and the A
// after a stray lead byte is kept. Two literals are split because a hex escape takes in every hex
// digit that follows, so "\xFFb" would be read as one escape.
INSTANTIATE_TEST_SUITE_P(Texts, DecodeTest,
                         testing::Values(Decoding{"Level 12", U"Level 12"},
                                         Decoding{"Caf\xC3\xA9 \xC3\x9F", U"Caf\u00E9 \u00DF"},
                                         Decoding{"\xE4\xB8\xAD!", U"\u4E2D!"},
                                         Decoding{"a\xFF" "b", U"a?b"},        // not UTF-8 at all
                                         Decoding{"a\xC3", U"a?"},             // cut short
                                         Decoding{"\xC3" "A", U"?A"}));        // a lead byte without its tail

class FontTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests use the font
    // without checking it again.
    void SetUp() override {
        font = Font::Default();
        ASSERT_NE(font, nullptr) << "no font: the baked one or the system's Comfortaa";
    }
    Font* font = nullptr;
};

TEST_F(FontTest, EachPixelSizeHasItsOwnSheetAndOutsideLatin1DrawsAsAQuestionMark) {
    // Both references are held at once, so asking for the second size must leave the first face
    // where it is.
    const Font::Face& small = font->FaceAt(12);
    const Font::Face& large = font->FaceAt(48);
    EXPECT_EQ(small.pixelSize, 12);
    EXPECT_EQ(large.pixelSize, 48);
    EXPECT_NE(small.textureKey, large.textureKey);
    const Font::Glyph& h12 = Font::GlyphOf(small, U'H');
    const Font::Glyph& h48 = Font::GlyphOf(large, U'H');
    // The ratio should be 48 / 12 = 4, but glyph boxes are whole pixels and rounding shifts it;
    // anything from 3.4 to 4.6 passes.
    EXPECT_NEAR(float(h48.y1 - h48.y0) / float(h12.y1 - h12.y0), 4.0f, 0.6f);
    // The addresses are compared, so the missing character must give the very entry of the
    // question mark and not a lookalike.
    EXPECT_EQ(&Font::GlyphOf(large, U'\u4E2D'), &Font::GlyphOf(large, U'?'));
    // A size beyond the limit is brought down to it rather than refused.
    EXPECT_EQ(font->FaceAt(100000).pixelSize, Font::MAX_PIXEL_SIZE);
}

TEST_F(FontTest, OnlyTheSizesAskedForLastStayBakedAndADroppedOneBakesTheSameAgain) {
    font->Ink(font->FaceAt(10), U"Sizes");
    // A copy, because the loop below pushes this face out and a reference to its sheet would not
    // outlast it.
    const RgbaImage first = font->FaceAt(10).sheet;
    // Sizes 11 to 39 are 29 more faces. Size 10 is dropped by them as long as MAX_FACES is no more
    // than 29, so a larger limit needs a longer loop.
    for (int size = 11; size < 40; ++size) font->FaceAt(size);
    EXPECT_EQ(font->facesBaked(), Font::MAX_FACES);
    const Font::Face& again = font->FaceAt(10);
    EXPECT_EQ(again.pixelSize, 10);
    // Ink gives one entry for each glyph it draws now. S, i, z, e and s are five different
    // characters, so five entries mean the new sheet began without them.
    EXPECT_EQ(font->Ink(again, U"Sizes").size(), 5u) << "a dropped face's glyphs are drawn again";
    EXPECT_EQ(again.sheet.pixels, first.pixels);
    EXPECT_EQ(font->facesBaked(), Font::MAX_FACES);
}

// The sheet is what the packer bakes in one call, grown the same way, glyph for glyph and byte for
// byte, though each size tried only packs rectangles and each glyph is drawn in when first shown:
// the metrics are there before any glyph is drawn, and glyphs drawn in pieces, in any order, add
// up to the whole bake.
TEST_F(FontTest, ASheetIsThePackersOwnBakeOfTheSameGlyphs) {
    // Once any catalogue is loaded, the languages' own names bring glyphs beyond Latin-1 for good:
    // this compares the Latin-1 sheet of a process that has loaded none (as ctest runs it).
    if (!Catalogue::Characters().empty()) GTEST_SKIP() << "a catalogue loaded by an earlier test in this process";
    // The comparison holds only if stb reads the same font as the engine: the baked copy first,
    // then the system's. The pointer taken below looks into this buffer, so it has to live through
    // the whole loop.
    auto file = Resources::ReadFile(Resources::BakedPath("font.ttf"));
    if (!file) file = Resources::ReadFile("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf");
    ASSERT_TRUE(file);
    const auto* bytes = reinterpret_cast<const unsigned char*>(file->data());
    for (int size : {4, 13, 40, 97}) {
        const Font::Face& face = font->FaceAt(size);
        // Further characters would take room in the sheet and move the others, and the bake below
        // packs none.
        ASSERT_TRUE(face.extra.empty()) << "English needs Latin-1 alone";
        std::vector<stbtt_packedchar> chars(Font::LAST_CHAR - Font::FIRST_CHAR + 1);
        std::vector<unsigned char> coverage;
        int width = 128, height = 128;
        // Tries ever larger sheets until all glyphs fit. The smaller side doubles, the width first
        // when they are equal: 128 × 128, 256 × 128, 256 × 256 and so on. The coverage is cleared
        // for each try, since its size has changed. A failure at width 4096 ends the search too.
        for (;;) {
            coverage.assign(std::size_t(width) * std::size_t(height), 0);
            stbtt_pack_context pack;
            // The padding of 1 is part of the layout: with another value the boxes would land
            // elsewhere and no longer match the face's.
            bool ok = stbtt_PackBegin(&pack, coverage.data(), width, height, 0, 1, nullptr) != 0;
            ok = ok && stbtt_PackFontRange(&pack, bytes, 0, float(size), int(Font::FIRST_CHAR), int(chars.size()), chars.data()) != 0;
            stbtt_PackEnd(&pack);
            if (ok || width >= 4096) break;
            (width <= height ? width : height) *= 2;
        }
        ASSERT_EQ(face.sheet.width, width) << size;
        ASSERT_EQ(face.sheet.height, height) << size;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            // Both arrays begin at FIRST_CHAR, so the same index means the same character.
            const Font::Glyph& g = face.glyphs[i];
            const stbtt_packedchar& c = chars[i];
            // The floats are compared without a tolerance, because the same stb arithmetic on the
            // same font has to give the same values.
            EXPECT_TRUE(g.x0 == c.x0 && g.y0 == c.y0 && g.x1 == c.x1 && g.y1 == c.y1 && g.xoff == c.xoff && g.yoff == c.yoff &&
                        g.xoff2 == c.xoff2 && g.yoff2 == c.yoff2 && g.xadvance == c.xadvance)
                << size << " glyph " << i;
        }
        // The sheet has four bytes a pixel with the coverage in the last, so bytes 3, 7, 11 and so
        // on line up with stb's one-byte bitmap. The face is captured by reference, so each call
        // sees what Ink has added since.
        auto alpha = [&face] {
            std::vector<unsigned char> a;
            for (std::size_t i = 3; i < face.sheet.pixels.size(); i += 4) a.push_back(face.sheet.pixels[i]);
            return a;
        };
        // "Hi" alone: the bake with everything but those two glyphs' boxes clear.
        EXPECT_EQ(font->Ink(face, U"HiH").size(), 2u) << size;
        std::vector<unsigned char> some(coverage.size(), 0);
        for (char32_t c : std::u32string_view(U"Hi")) {
            const Font::Glyph& g = Font::GlyphOf(face, c);
            // The boxes are half-open: column x1 and row y1 are already outside the glyph.
            for (int y = g.y0; y < g.y1; ++y)
                for (int x = g.x0; x < g.x1; ++x) some[std::size_t(y * width + x)] = coverage[std::size_t(y * width + x)];
        }
        EXPECT_TRUE(alpha() == some) << size;
        // Then every character, from the last down; after that nothing is left to draw.
        std::u32string all;
        // The counter is unsigned, so counting down ends only because FIRST_CHAR is above 0; at 0
        // it would wrap round and go on.
        for (char32_t c = Font::LAST_CHAR; c >= Font::FIRST_CHAR; --c) all.push_back(c);
        EXPECT_FALSE(font->Ink(face, all).empty()) << size;
        // The same text again gives nothing, which shows that Ink remembers what it has drawn.
        EXPECT_TRUE(font->Ink(face, all).empty()) << size;
        EXPECT_TRUE(alpha() == coverage) << size;
    }
}

TEST_F(FontTest, LinesBreakAtNewlinesAndWrapAtSpaces) {
    const Font::Face& face = font->FaceAt(20);
    float twoWords = Font::Width(face, U"aa bb");
    // One pixel of slack lets "aa bb" fit in spite of rounding, while "cc" still has to move down.
    // The newline then starts a line of its own for "d".
    auto lines = Font::Layout(face, U"aa bb cc\nd", twoWords + 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, U"aa bb");
    EXPECT_EQ(lines[1].text, U"cc");
    EXPECT_EQ(lines[2].text, U"d");
    // A single word wider than the limit is left whole and runs over; the break comes at the space
    // after it.
    auto narrow = Font::Layout(face, U"wonderful day", 5);
    ASSERT_EQ(narrow.size(), 2u);
    EXPECT_EQ(narrow[0].text, U"wonderful");
    // A width of 0 turns wrapping off instead of breaking at each space.
    EXPECT_EQ(Font::Layout(face, U"aa bb cc", 0).size(), 1u);
}

// A text wrapped to just wider than `fits`, and the lines it should break into.
struct Wrapping {
    std::u32string text;
    std::u32string fits;
    std::vector<std::u32string> lines;
};
// gtest finds this function through the namespace of its argument, so it has to stay beside
// Wrapping. Without it a failing row would be named by the raw bytes of the struct.
void PrintTo(const Wrapping& wrapping, std::ostream* out) { *out << testing::PrintToString(wrapping.text); }

class WrapTest : public testing::TestWithParam<Wrapping> {};

TEST_P(WrapTest, ANumberStaysWithTheWordAfterItWhereBothFit) {
    Font* font = Font::Default();
    ASSERT_NE(font, nullptr);
    const Font::Face& face = font->FaceAt(20);
    std::vector<std::u32string> lines;
    // The limit is measured in the same face that lays the text out, so the rows hold for whatever
    // font is loaded.
    for (const Font::Line& line : Font::Layout(face, GetParam().text, Font::Width(face, GetParam().fits) + 1))
        lines.push_back(line.text);
    EXPECT_EQ(lines, GetParam().lines);
}

// In the first row "6" would still fit on the first line, yet it moves down to stay with its word.
// The third row is the exception: the pair is wider than the limit, so it is split after all. The
// Japanese row has no spaces, so its breaks fall between characters, and the 6 still goes down
// with what it counts.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrapTest,
    testing::Values(Wrapping{U"Recoge todo en 6 MOVIMIENTOS.", U"Recoge todo en 6 MOVI", {U"Recoge todo en", U"6 MOVIMIENTOS."}},
                    Wrapping{U"en 6 MOVIMIENTOS.", U"en 6 MOVIMIENTOS.", {U"en 6 MOVIMIENTOS."}},
                    Wrapping{U"6 MOVIMIENTOS", U"MOVIMIENTOS", {U"6", U"MOVIMIENTOS"}},  // together too wide
                    Wrapping{U"Gagne encore 50 %", U"Gagne encore 50", {U"Gagne encore", U"50 %"}},
                    Wrapping{U"Dis « oui » vite", U"Dis « oui", {U"Dis", U"« oui »", U"vite"}},
                    Wrapping{U"Собери всё за 12 ходов.", U"Собери всё за 12", {U"Собери всё за", U"12 ходов."}},
                    Wrapping{U"あと6手でクリア", U"あと6", {U"あと", U"6手で", U"クリア"}}));

// Where the lit pixels of a white label on black lie: their bounds.
struct Lit {
    // The bounds start inside out, so the first lit pixel sets all four. If nothing is lit, x1
    // stays at -1, which is what callers test for.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};
// Reads the red byte alone, which is enough for white on black. The threshold leaves out the
// fainter part of smoothed edges, and the bounds include the outermost lit pixels.
Lit LitPixels(const RgbaImage& image) {
    Lit lit;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4] > 128) {
                lit.x0 = std::min(lit.x0, x), lit.y0 = std::min(lit.y0, y);
                lit.x1 = std::max(lit.x1, x), lit.y1 = std::max(lit.y1, y);
            }
    return lit;
}

struct Aligned {
    TextAnchor alignment;
    bool left, top;  // the corner of the 200 × 200 box the text keeps to
};

class TextAlignmentTest : public DrawingTest, public testing::WithParamInterface<Aligned> {};

TEST_P(TextAlignmentTest, ALabelKeepsToItsCornerOfItsBox) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("Label", &canvas->transform());
    label->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});  // screen 140..340, 300..500
    auto* text = label->AddComponent<Text>();
    text->SetText("Hi");
    text->SetFontSize(40);
    text->SetColor(Color::white());
    text->SetAlignment(GetParam().alignment);

    Lit lit = LitPixels(Renderer::Capture());
    // Without this check an empty picture would pass the LowerRight row: x0 and y0 would be
    // 1048576 and x1 and y1 would be -1, which satisfies every line below.
    ASSERT_GE(lit.x1, 0) << "nothing drawn";
    EXPECT_GE(lit.x0, 140);
    EXPECT_LE(lit.x1, 340);
    EXPECT_GE(lit.y0, 300);
    EXPECT_LE(lit.y1, 500);
    // The box begins at 140 across and 300 down, so text counts as left or top when it starts
    // within 60 pixels of that edge.
    EXPECT_EQ(lit.x0 < 200, GetParam().left);
    EXPECT_EQ(lit.y0 < 360, GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Corners, TextAlignmentTest,
                         testing::Values(Aligned{TextAnchor::UpperLeft, true, true},
                                         Aligned{TextAnchor::LowerRight, false, false},
                                         Aligned{TextAnchor::LowerLeft, true, false},
                                         Aligned{TextAnchor::UpperRight, false, true}));

// A size's glyphs go into its sheet as they are first shown: a label's new glyphs go into the
// texture the renderer has already, and show as they do from a texture made afresh.
TEST_F(DrawingTest, GlyphsShownForTheFirstTimeGoIntoTheTextureAlreadyMade) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("Label", &canvas->transform());
    label->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 200});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(37);
    text->SetColor(Color::white());
    text->SetText("Hi");
    // This capture makes the renderer's texture for size 37 while the sheet holds the glyphs of
    // "Hi".
    ASSERT_GE(LitPixels(Renderer::Capture()).x1, 0) << "nothing drawn";
    // Q and Z share no glyph with "Hi", so both have to be added to a texture that is already in
    // use.
    text->SetText("QZ");
    const RgbaImage updated = Renderer::Capture();
    // Shutting down makes the renderer give up its textures, so the next capture builds this one
    // anew from the sheet with all its glyphs.
    Renderer::Shutdown();
    const RgbaImage fresh = Renderer::Capture();
    ASSERT_GE(LitPixels(fresh).x1, 0) << "nothing drawn";
    EXPECT_TRUE(updated.pixels == fresh.pixels);
}

TEST_F(DrawingTest, ATextMeshIsDrawnAtItsWorldPointAtItsLineHeight) {
    GameObject* o = GameObject::Create("Score");
    // A world unit is 80 pixels here, with the origin at screen (240, 400) and y upward: 240 + 1 ×
    // 80 = 320 and 400 - 2 × 80 = 240. The character size of 0.5 gives 40 pixels the same way.
    o->transform().SetPosition({1, 2, 0});  // screen (320, 240)
    auto* mesh = o->AddComponent<TextMesh>();
    mesh->SetText("88");
    mesh->SetCharacterSize(0.5f);  // 40 pixels
    mesh->SetAnchor(TextAnchor::UpperLeft);
    Lit lit = LitPixels(Renderer::Capture());
    ASSERT_GE(lit.x1, 0) << "nothing drawn";
    // The anchor puts the text's upper left corner on the point, and the first digit begins a
    // little to the right of it.
    EXPECT_NEAR(lit.x0, 322, 4);
    EXPECT_GE(lit.y0, 240);
    EXPECT_LE(lit.y1, 240 + 40);
    // The digits have to fill more than half of the 40-pixel line, which a text drawn at too small
    // a scale would not.
    EXPECT_GT(lit.y1 - lit.y0, 20);
}
}
