/*
 * Reads back the textures that TextureCache makes and compares them byte for byte with the picture
 * they came from. The fixture adds an atlas "mixed" to the "solid" one of DrawingTest and gives
 * the cache a small software renderer of its own. The tests follow a sprite through being unpacked
 * on request, packed ahead, left alone when drawn small, and dropped after long disuse. Cut and
 * Halving::Halve supply the expected pixels, Read the actual ones.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>

#include "DrawingTest.h"
#include "engine/render/Halving.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "support/SoftwareTarget.h"

namespace {
// An atlas of three sprites over pixels that differ everywhere (alpha included), with a gap and
// a column left over between them, so a sprite read from the wrong place shows.
class FullSizeSpritesTest : public DrawingTest {
protected:
    void SetUp() override {
        // Must come first: it clears the loaded atlases and creates the directory written to
        // below.
        DrawingTest::SetUp();
        picture = {50, 30, std::vector<std::uint8_t>(50 * 30 * 4)};
        // Neighbouring bytes come out far apart, the first four being 0, 221, 187 and 153, so a
        // read that is off by a pixel or a channel shows.
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = std::uint8_t((i * 7919) >> 3);
        ASSERT_TRUE(PngFile::Write((directory / "mixed.png").string(), picture));
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // LoadFrom reads it.
        std::ofstream(directory / "mixed.atlas") << "a\t0\t0\t17\t30\t0.5\t0.5\t20\n"
                                                    "b\t19\t3\t20\t11\t0.5\t0.5\t20\n"
                                                    "c\t19\t14\t30\t16\t0.5\t0.5\t20\n";
        ASSERT_TRUE(SpriteAtlas::LoadFrom(directory.string(), "mixed"));
        target = std::make_unique<SoftwareTarget>(64, 64, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(target->renderer, nullptr);
        renderer = target->renderer;
    }
    void TearDown() override {
        // The renderer pointer is just a copy of the target's and must not be used after this.
        target.reset();
        DrawingTest::TearDown();
    }

    // The texture's pixels, as RGBA bytes.
    static RgbaImage Read(SDL_Texture* texture, int x, int y, int width, int height) {
        RgbaImage out{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
        void* pixels = nullptr;
        int pitch = 0;
        Uint32 format = 0;
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
        // SDL locks only streaming textures. On failure the empty image makes the caller's
        // comparison with real pixels fail.
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return {};
        // Rows are stepped by pitch, which may be more than the width in bytes. The x * 4 relies
        // on a format of four bytes a pixel.
        SDL_ConvertPixels(width, height, format, static_cast<std::uint8_t*>(pixels) + y * pitch + x * 4, pitch,
                          SDL_PIXELFORMAT_RGBA32, out.pixels.data(), width * 4);
        SDL_UnlockTexture(texture);
        return out;
    }

    // The rectangle must lie inside the picture, as nothing here checks it. Sprite "b" at (19, 3)
    // starts at byte (3 * 50 + 19) * 4 = 676.
    RgbaImage Cut(int x, int y, int width, int height) const {
        RgbaImage out{width, height, {}};
        for (int row = y; row < y + height; ++row) {
            auto from = picture.pixels.begin() + (std::ptrdiff_t(row) * picture.width + x) * 4;
            out.pixels.insert(out.pixels.end(), from, from + std::ptrdiff_t(width) * 4);
        }
        return out;
    }

    RgbaImage picture;
    std::unique_ptr<SoftwareTarget> target;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(FullSizeSpritesTest, EachSpriteUnpacksToItsOwnPixelsOnceAndOnlyWhenAsked) {
    // The counter runs on across tests, so only its growth is compared.
    const long before = TextureCache::spriteTexturesMade();
    for (const char* name : {"a", "b", "c"}) {
        const Sprite* s = SpriteAtlas::Find(name);
        ASSERT_NE(s, nullptr);
        TextureCache::Place place = TextureCache::FullSize(renderer, *s);
        ASSERT_NE(place.texture, nullptr) << name;
        // The place has its own x and y because a sprite need not start at the corner of its
        // texture.
        EXPECT_EQ(Read(place.texture, place.x, place.y, s->width, s->height).pixels, Cut(s->x, s->y, s->width, s->height).pixels)
            << name;
        EXPECT_EQ(TextureCache::FullSize(renderer, *s).texture, place.texture) << name;
    }
    // Each of the three sprites was asked for twice, but made just one texture.
    EXPECT_EQ(TextureCache::spriteTexturesMade(), before + 3);
    // The halved copy is the whole atlas's, as before.
    SDL_Texture* half = TextureCache::Atlas(renderer, SpriteAtlas::Find("a")->texture, 1);
    ASSERT_NE(half, nullptr);
    int width = 0, height = 0;
    SDL_QueryTexture(half, nullptr, nullptr, &width, &height);
    EXPECT_EQ(width, 25);
    EXPECT_EQ(height, 15);
}

// A first frame draws before the sprites are packed, later ones after; a renderer made later
// decodes the picture again and halves it itself. Every way gives the same pixels.
TEST_F(FullSizeSpritesTest, SpritesAndTheHalvedCopyAreTheSameBeforeAndAfterPacking) {
    const RgbaImage halved = Halving::Halve(picture);
    const struct {
        const char* when;
        bool packFirst;
    } cases[] = {{"first renderer, before packing", false}, {"second renderer, after packing", true},
                 {"third renderer, before packing", false}};
    for (const auto& c : cases) {
        // The new target is made before the old one is destroyed, so the two renderers exist
        // together for a moment. The renderer pointer has to be taken again afterwards.
        target = std::make_unique<SoftwareTarget>(64, 64, SDL_PIXELFORMAT_RGB888);
        renderer = target->renderer;
        const int atlas = SpriteAtlas::Find("a")->texture;
        // PrepareOne does its work in the condition and returns false when nothing is left to
        // prepare, so the body is empty.
        if (c.packFirst)
            while (TextureCache::PrepareOne(renderer)) {
            }
        SDL_Texture* half = TextureCache::Atlas(renderer, atlas, 1);
        ASSERT_NE(half, nullptr) << c.when;
        EXPECT_EQ(Read(half, 0, 0, halved.width, halved.height).pixels, halved.pixels) << c.when;
        for (const char* name : {"a", "b", "c"}) {
            const Sprite* s = SpriteAtlas::Find(name);
            TextureCache::Place place = TextureCache::FullSize(renderer, *s);
            ASSERT_NE(place.texture, nullptr) << c.when << " " << name;
            EXPECT_EQ(Read(place.texture, place.x, place.y, s->width, s->height).pixels, Cut(s->x, s->y, s->width, s->height).pixels)
                << c.when << " " << name;
        }
    }
}

TEST_F(FullSizeSpritesTest, SpritesDrawnBelowHalfTheirSizeAreNeverUnpacked) {
    const long before = TextureCache::spriteTexturesMade();
    for (const char* name : {"red", "green", "wide"}) {
        GameObject* o = GameObject::Create(name);
        // At 80 screen pixels a unit a 20-pixel sprite is drawn 8 pixels wide, and "wide" 16 for
        // its 40: both below half.
        o->transform().SetLocalScale({0.1f, 0.1f, 1});
        o->AddComponent<SpriteRenderer>()->SetSprite(SpriteAtlas::Find(name));
    }
    Renderer::Capture();
    Renderer::Capture();
    EXPECT_EQ(TextureCache::spriteTexturesMade(), before);
    // At full scale "blue" covers 80 screen pixels with its 20, so this one does have to be
    // unpacked.
    GameObject::Create("Big")->AddComponent<SpriteRenderer>()->SetSprite(SpriteAtlas::Find("blue"));
    EXPECT_EQ(At(Renderer::Capture(), 240, 400), (Rgb{0, 0, 255}));
    EXPECT_EQ(TextureCache::spriteTexturesMade(), before + 1);
}

TEST_F(FullSizeSpritesTest, WhatIsNotAskedForIn600DrawnFramesGoesAndComesBackTheSame) {
    const Sprite* kept = SpriteAtlas::Find("a");
    const Sprite* dropped = SpriteAtlas::Find("b");
    SDL_Texture* half = TextureCache::Atlas(renderer, dropped->texture, 1);
    // Sprite "b" is 20 x 11 at (19, 3), so in the halved atlas it is 10 x 6, rounded up, at (9,
    // 1). The copy asked for is 30 x 20.
    const TextureCache::Scaled key{dropped->texture * 8 + 1, dropped->x / 2, dropped->y / 2, 10, 6, 30, 20, false};
    EXPECT_EQ(TextureCache::GetScaled(renderer, key, half, key.x, key.y), nullptr);  // asked once: none yet
    SDL_Texture* copy = TextureCache::GetScaled(renderer, key, half, key.x, key.y);
    ASSERT_NE(copy, nullptr);
    // The pixels are read out now because the texture itself is to be dropped below.
    const RgbaImage copied = Read(copy, 0, 0, 30, 20);
    const RgbaImage full = Read(TextureCache::FullSize(renderer, *kept).texture, 0, 0, kept->width, kept->height);
    const long generation = TextureCache::generation();
    // Twice the 600 frames, with "a" asked for in each and the scaled copy of "b" in none.
    for (int frame = 0; frame < 1200; ++frame) {
        TextureCache::FullSize(renderer, *kept);
        TextureCache::FrameDrawn(renderer);
    }
    // What remains is "a" alone, 17 * 30 = 510 pixels.
    EXPECT_EQ(TextureCache::keptPixels(), long(kept->width) * kept->height);
    EXPECT_GT(TextureCache::generation(), generation);
    EXPECT_EQ(Read(TextureCache::FullSize(renderer, *kept).texture, 0, 0, kept->width, kept->height).pixels, full.pixels);
    // Once dropped, the copy starts over: the first request gives nothing and the second makes it.
    EXPECT_EQ(TextureCache::GetScaled(renderer, key, half, key.x, key.y), nullptr);
    copy = TextureCache::GetScaled(renderer, key, half, key.x, key.y);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Read(copy, 0, 0, 30, 20).pixels, copied.pixels);
}
}
