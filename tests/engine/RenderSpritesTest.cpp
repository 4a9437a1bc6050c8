#include <gtest/gtest.h>

#include <utility>

#include "DrawingTest.h"
#include "engine/automation/Console.h"
#include "engine/automation/EngineCommands.h"
#include "engine/core/Log.h"
#include "engine/render/ReferenceView.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"

namespace {
SpriteRenderer* Put(const char* sprite, Vector3 at, int order = 0) {
    GameObject* o = GameObject::Create(sprite);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(SpriteAtlas::Find(sprite));
    r->SetSortingOrder(order);
    return r;
}

using SpritesTest = DrawingTest;

TEST_F(SpritesTest, ScreenshotShowsTheSceneAsTheCameraSeesIt) {
    Put("red", {0, 0, 0});
    Put("blue", {-2, 3, 0});
    std::string file = (directory / "shot.png").string();
    RegisterEngineCommands();
    ASSERT_EQ(Console::Execute("screenshot " + file), Console::Ok());

    auto shot = PngFile::Read(file);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 480);
    ASSERT_EQ(shot->height, 800);
    // One unit is 80 pixels: the red square spans 200..280 about the centre, the blue one sits
    // two units left and three up.
    EXPECT_EQ(At(*shot, 240, 400), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(*shot, 202, 398), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(*shot, 196, 400), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(*shot, 80, 160), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(*shot, 5, 5), (Rgb{0, 0, 0}));
}

TEST_F(SpritesTest, ScreenshotToAnUnwritablePlaceIsAnError) {
    RegisterEngineCommands();
    auto answer = Console::Execute("screenshot " + (directory / "missing" / "shot.png").string());
    EXPECT_TRUE(answer.contains("error"));
    EXPECT_TRUE(Console::Execute("screenshot").contains("error"));
}

struct Overlap {
    float redZ;
    int redOrder;
    float blueZ;
    int blueOrder;
    Rgb top;
};

class SortingTest : public DrawingTest, public testing::WithParamInterface<Overlap> {};

TEST_P(SortingTest, NearerDrawsOverFartherThenHigherOrderOverLower) {
    const Overlap& c = GetParam();
    Put("red", {0, 0, c.redZ}, c.redOrder);
    Put("blue", {0, 0, c.blueZ}, c.blueOrder);
    EXPECT_EQ(At(Renderer::Capture(), 240, 400), c.top);
}

INSTANTIATE_TEST_SUITE_P(Cases, SortingTest,
                         testing::Values(Overlap{0, 0, 0, 0, {0, 0, 255}},     // same place: the later one
                                         Overlap{-1, 0, 0, 5, {255, 0, 0}},    // nearer wins over any order
                                         Overlap{0, 0, 1.9f, 9, {255, 0, 0}},  // a line behind the pieces
                                         Overlap{0, 3, 0, 1, {255, 0, 0}},     // same z: the higher order
                                         Overlap{0, -1, 0, 0, {0, 0, 255}}));

TEST_F(SpritesTest, ColourAlphaScaleAndTurnAreDrawn) {
    SpriteRenderer* tinted = Put("white", {-2, 0, 0});
    tinted->SetColor({1, 0.5f, 0, 0.5f});
    // Twice as wide, turned a quarter: a bar two units tall and one wide.
    SpriteRenderer* bar = Put("white", {1, 0, 0});
    bar->transform().SetLocalScale({2, 1, 1});
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    RgbaImage shot = Renderer::Capture();

    Rgb half = At(shot, 80, 400);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.g, 64, 2);
    EXPECT_EQ(half.b, 0);
    EXPECT_EQ(At(shot, 320, 400 - 70), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(shot, 320, 400 + 70), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(shot, 320 + 60, 400), (Rgb{0, 0, 0}));
}

TEST_F(SpritesTest, HiddenAndDisabledRenderersAreNotDrawn) {
    Put("red", {0, 0, 0})->gameObject().SetActive(false);
    Put("green", {0, 0, 0})->SetEnabled(false);
    Put("blue", {0, 0, 0})->SetSprite(nullptr);
    EXPECT_EQ(At(Renderer::Capture(), 240, 400), (Rgb{0, 0, 0}));
}

// Where a sprite is put in a tree of a parent and a grandparent, and whether it shows.
struct Placing {
    const char* what;
    bool grandparentActive, parentActive;
    bool movedToTheRoots;
    bool drawn;
};

class PlacingTest : public DrawingTest, public testing::WithParamInterface<Placing> {};

TEST_P(PlacingTest, ASpriteShowsOnlyWhenItAndEveryParentAreActive) {
    const Placing& c = GetParam();
    GameObject* grandparent = GameObject::Create("Grandparent");
    GameObject* parent = GameObject::Create("Parent", &grandparent->transform());
    SpriteRenderer* red = Put("red", {0, 0, 0});
    red->transform().SetParent(&parent->transform());
    EXPECT_EQ(At(Renderer::Capture(), 240, 400), (Rgb{255, 0, 0}));
    grandparent->SetActive(c.grandparentActive);
    parent->SetActive(c.parentActive);
    if (c.movedToTheRoots) red->transform().SetParent(nullptr);
    EXPECT_EQ(At(Renderer::Capture(), 240, 400), c.drawn ? (Rgb{255, 0, 0}) : (Rgb{0, 0, 0})) << c.what;
    grandparent->SetActive(true);
    parent->SetActive(true);
    EXPECT_EQ(At(Renderer::Capture(), 240, 400), (Rgb{255, 0, 0})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacingTest,
                         testing::Values(Placing{"all active", true, true, false, true},
                                         Placing{"parent hidden", true, false, false, false},
                                         Placing{"grandparent hidden", false, true, false, false},
                                         Placing{"moved out of a hidden tree", false, false, true, true}));

TEST_F(SpritesTest, AtlasLinesThatAreNotSpritesAreLoggedAndSkipped) {
    std::ofstream(directory / "bad.atlas") << "fine\t0\t0\t20\t20\t0.5\t0.5\t20\n"
                                              "outside\t100\t0\t40\t20\t0.5\t0.5\t20\n"
                                              "short\t0\t0\n"
                                              "red\t0\t0\t20\t20\t0.5\t0.5\t20\n";
    std::filesystem::copy_file(directory / "solid.png", directory / "bad.png");
    ASSERT_TRUE(SpriteAtlas::LoadFrom(directory.string(), "bad"));

    const Sprite* red = SpriteAtlas::Find("red");
    ASSERT_NE(SpriteAtlas::Find("fine"), nullptr);
    EXPECT_EQ(SpriteAtlas::Find("outside"), nullptr);
    EXPECT_EQ(SpriteAtlas::Find("short"), nullptr);
    // The first atlas's red stays: renderers may already show it.
    EXPECT_EQ(SpriteAtlas::Find("red"), red);
    EXPECT_EQ(SpriteAtlas::SpritesOf("bad").size(), 1u);
    EXPECT_TRUE(Log::Contains("line 2"));
    EXPECT_TRUE(Log::Contains("line 3"));
}

TEST_F(SpritesTest, AnAtlasWithoutItsPictureDoesNotLoad) {
    std::ofstream(directory / "lonely.atlas") << "x\t0\t0\t1\t1\t0.5\t0.5\t1\n";
    EXPECT_FALSE(SpriteAtlas::LoadFrom(directory.string(), "lonely"));
    EXPECT_FALSE(SpriteAtlas::LoadFrom(directory.string(), "absent"));
    EXPECT_EQ(SpriteAtlas::Find("x"), nullptr);
}

struct ScreenCase {
    int width, height;
    Screen::Insets insets;
    ReferenceView::Area reference;
};

class ReferenceViewTest : public DrawingTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(ReferenceViewTest, TheReferenceFitsTheSafeAreaAndTheScreenAroundItShowsMoreWorld) {
    const ScreenCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    Screen::SetSafeInsets(c.insets);
    camera->GetComponent<Camera>()->backgroundColor = {0, 1, 0, 1};
    ReferenceView::Area v = ReferenceView::reference();
    EXPECT_FLOAT_EQ(v.x, c.reference.x);
    EXPECT_FLOAT_EQ(v.y, c.reference.y);
    EXPECT_FLOAT_EQ(v.width, c.reference.width);
    EXPECT_FLOAT_EQ(v.height, c.reference.height);

    // The reference area's corners are the corners of the 6 × 10 units the camera is sized for.
    Camera* cam = Camera::main();
    Vector3 topLeft = cam->ScreenToWorldPoint({v.x, v.y, 10});
    Vector3 bottomRight = cam->ScreenToWorldPoint({v.x + v.width, v.y + v.height, 10});
    EXPECT_NEAR(topLeft.x, -3, 1e-4);
    EXPECT_NEAR(topLeft.y, 5, 1e-4);
    EXPECT_NEAR(bottomRight.x, 3, 1e-4);
    EXPECT_NEAR(bottomRight.y, -5, 1e-4);
    Vector2 canvasCorner = ReferenceView::CanvasToScreen({480, 800});
    EXPECT_NEAR(canvasCorner.x, v.x + v.width, 1e-3);
    EXPECT_NEAR(canvasCorner.y, v.y + v.height, 1e-3);

    // What lies beyond it, in reference pixels, adds up to the whole screen and to its safe area.
    float k = ReferenceView::scale();
    ReferenceView::Edges extra = ReferenceView::extra(), safe = ReferenceView::safeExtra();
    EXPECT_NEAR((480 + extra.left + extra.right) * k, float(c.width), 1e-2);
    EXPECT_NEAR((800 + extra.top + extra.bottom) * k, float(c.height), 1e-2);
    EXPECT_NEAR(extra.top - safe.top, float(c.insets.top) / k, 1e-3);
    EXPECT_NEAR(extra.bottom - safe.bottom, float(c.insets.bottom) / k, 1e-3);
    EXPECT_NEAR(safe.left, safe.right, 1e-3);
    EXPECT_NEAR(safe.top, safe.bottom, 1e-3);

    // Drawn: a sprite at the reference's top-left corner lands there, one a unit above it lands on
    // the screen above, and the screen's other corners show the camera's background, not black bars.
    Put("red", {-2.5f, 4.5f, 0});
    Put("blue", {-2.5f, 5.5f, 0});
    RgbaImage shot = Renderer::Capture();
    ASSERT_EQ(shot.width, c.width);
    float unit = v.height / 10;
    EXPECT_EQ(At(shot, int(v.x + unit * 0.5f), int(v.y + unit * 0.5f)), (Rgb{255, 0, 0}));
    if (v.y >= unit) {
        EXPECT_EQ(At(shot, int(v.x + unit * 0.5f), int(v.y - unit * 0.5f)), (Rgb{0, 0, 255}));
    }
    for (auto [x, y] : {std::pair{c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}})
        EXPECT_EQ(At(shot, x, y), (Rgb{0, 255, 0})) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Screens, ReferenceViewTest,
                         testing::Values(ScreenCase{480, 800, {}, {0, 0, 480, 800}},
                                         ScreenCase{960, 800, {}, {240, 0, 480, 800}},   // wide: more at the sides
                                         ScreenCase{480, 1000, {}, {0, 100, 480, 800}},  // tall: more above and below
                                         ScreenCase{240, 800, {}, {0, 200, 240, 400}},   // narrow: shrunk to fit
                                         ScreenCase{1200, 1600, {}, {120, 0, 960, 1600}},
                                         // A notch of 47 and a home indicator of 34: the reference sits
                                         // in the 390 × 763 between them.
                                         ScreenCase{390, 844, {0, 47, 0, 34}, {0, 47 + (763 - 650) / 2.0f, 390, 650}},
                                         ScreenCase{800, 480, {44, 0, 44, 21}, {44 + (712 - 275.4f) / 2, 0, 275.4f, 459}}));

TEST_F(SpritesTest, HalvedAtlasCopiesKeepTheirColours) {
    const Sprite* red = SpriteAtlas::Find("red");
    ASSERT_NE(red, nullptr);
    const RgbaImage* full = SpriteAtlas::Picture(red->texture);
    const RgbaImage* half = SpriteAtlas::Picture(red->texture, 1);
    const RgbaImage* eighth = SpriteAtlas::Picture(red->texture, 3);
    ASSERT_TRUE(full && half && eighth);
    EXPECT_EQ(half->width, 60);
    EXPECT_EQ(half->height, 10);
    EXPECT_EQ(eighth->width, 15);
    EXPECT_EQ(eighth->height, 3);  // 20 → 10 → 5 → 3
    EXPECT_EQ(At(*half, 5, 5), (Rgb{255, 0, 0}));
    EXPECT_EQ(SpriteAtlas::Picture(red->texture + 100, 1), nullptr);

    // A sprite drawn at a sixteenth of its size still shows its own colour.
    GameObject* o = GameObject::Create("Small");
    o->transform().SetLocalScale({1.0f / 16, 1.0f / 16, 1});
    o->AddComponent<SpriteRenderer>()->SetSprite(SpriteAtlas::Find("green"));
    EXPECT_EQ(At(Renderer::Capture(), 240, 400), (Rgb{0, 255, 0}));
}
}

namespace {
TEST_F(SpritesTest, AOneColourSpriteOverManyScreensIsScaledOnlyWhereItShows) {
    Put("white", {0.3f, -0.2f, 0})->transform().SetLocalScale({60, 60, 1});
    RgbaImage first = Renderer::Capture();
    RgbaImage second = Renderer::Capture();
    EXPECT_EQ(first.pixels, second.pixels);
    for (auto [x, y] : {std::pair{0, 0}, {479, 799}, {240, 400}}) EXPECT_EQ(At(second, x, y), (Rgb{255, 255, 255}));
    EXPECT_LE(TextureCache::keptPixels(), 480 * 800 + 20 * 20);  // the screen, and the sprite at its size
}

TEST_F(SpritesTest, OpaqueCopiesDrawTheSamePixelsAsTheAtlas) {
    // At its baked size, scaled up, faded, tinted, turned, and at a fractional place.
    Put("red", {-2, 2, 0})->transform().SetLocalScale({0.25f, 0.25f, 1});
    Put("green", {0, 2, 0});
    Put("blue", {2, 2, 0})->SetColor({1, 1, 1, 0.5f});
    Put("white", {-2, -2, 0})->SetColor({1, 0.5f, 0.25f, 1});
    Put("wide", {0, -2, 0})->transform().SetLocalEulerAngles({0, 0, 30});
    Put("red", {2.013f, -2.007f, 0})->transform().SetLocalScale({0.25f, 0.25f, 1});
    // The first frame draws from the atlas; copies are made for sizes asked for again.
    RgbaImage first = Renderer::Capture();
    RgbaImage second = Renderer::Capture();
    EXPECT_EQ(first.pixels, second.pixels);
    EXPECT_EQ(At(second, 240, 240), (Rgb{0, 255, 0}));
}
}
