/*
 * Checks that pictures reach the GPU with their bytes intact, and that the work of putting them in
 * is spread over frames. The fixture opens a hidden window with a renderer, writes an atlas to a
 * temporary directory, loads it and keeps the source picture by name. Tests then ask TextureCache
 * for levels, mark a frame as drawn with FrameDrawn and let PrepareOne put in the rest. FrameDrawn
 * is the turning point: before it a draw puts in the level it needs, after it a missing level
 * comes back null. Textures are read back through a render target and compared byte by byte.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "engine/core/FrameBudget.h"
#include "engine/render/Halving.h"
#include "engine/render/PngFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureCache.h"
#include "support/EngineTest.h"

namespace {
// Atlases on a GPU renderer (SDL's OpenGL one on the off-screen video driver, drawing with the
// machine's software GL); skipped where there is none. Pictures taller than a few bands of rows, of
// odd sides, whose bytes differ everywhere (alpha included), so a band out of place shows.
class GpuAtlasTest : public EngineTest {
protected:
    // A skip leaves this method early, but GoogleTest still runs TearDown, which is why that
    // checks renderer, window and directory before using them.
    void SetUp() override {
        EngineTest::SetUp();
        SpriteAtlas::Clear();
        // SDL picks its video driver when the video subsystem starts, so the variable has to be
        // set before that call.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        window = SDL_CreateWindow("gpu", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info;
        if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
            GTEST_SKIP() << "no GPU renderer here";
        // The process number keeps test processes that run side by side out of each other's files.
        directory = std::filesystem::temp_directory_path() / ("chainlings_gpu_" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override {
        if (renderer) {
            // Cached textures belong to the renderer, so they are let go while it still exists.
            TextureCache::Forget(renderer);
            SDL_DestroyRenderer(renderer);
        }
        if (window) SDL_DestroyWindow(window);
        SpriteAtlas::Clear();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (!directory.empty()) std::filesystem::remove_all(directory);
        EngineTest::TearDown();
    }

    // An atlas of one sprite over the whole picture; its texture number.
    int Atlas(const std::string& name, int width, int height, unsigned seed) {
        RgbaImage picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
        // The seed shifts the pattern, so two atlases of one test differ. With seed 1, byte 0 is
        // 7919 >> 3 = 989, cut to 221, and byte 1 is 15838 >> 3 = 1979, cut to 187.
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = std::uint8_t(((i + seed) * 7919) >> 3);
        pictures[name] = picture;
        EXPECT_TRUE(PngFile::Write((directory / (name + ".png")).string(), picture));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before LoadFrom reads it.
        std::ofstream(directory / (name + ".atlas")) << name << "_all\t0\t0\t" << width << "\t" << height << "\t0.5\t0.5\t20\n";
        EXPECT_TRUE(SpriteAtlas::LoadFrom(directory.string(), name));
        const int texture = SpriteAtlas::Find(name + "_all")->texture;
        // Decoded, so that what goes in when does not hang on the decoding thread.
        while (!SpriteAtlas::Ready(texture)) SDL_Delay(1);
        return texture;
    }

    // A texture's pixels as RGBA bytes, drawn into a target texture without blending and read back.
    RgbaImage Read(SDL_Texture* texture) {
        int width = 0, height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        RgbaImage out{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
        SDL_SetRenderTarget(renderer, target);
        // With blending on, the colours would be scaled by alpha and mixed with what the target
        // held, and the bytes read back would not be the texture's own.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        // This reads from the current render target, so it has to come before the target is set
        // back to the default.
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), width * 4);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_DestroyTexture(target);
        return out;
    }

    // Every level of an atlas is in and holds the picture halved that many times.
    void ExpectAllLevels(int texture, const std::string& name) {
        // Starts as the source picture and is halved once at the end of each turn, so it keeps
        // step with level. Odd sides round up: 37 x 150 becomes 19 x 75, then 10 x 38.
        RgbaImage expected = pictures[name];
        for (int level = 0; level <= TextureCache::MAX_ATLAS_LEVEL; ++level) {
            SDL_Texture* t = TextureCache::Atlas(renderer, texture, level);
            ASSERT_NE(t, nullptr) << name << " level " << level;
            const RgbaImage got = Read(t);
            EXPECT_EQ(got.width, expected.width) << name << " level " << level;
            EXPECT_EQ(got.height, expected.height) << name << " level " << level;
            EXPECT_TRUE(got.pixels == expected.pixels) << name << " level " << level;
            expected = Halving::Halve(expected);
        }
    }

    // PrepareOne until nothing waits; how many calls that took.
    int PrepareAll() {
        // The limit of 10000 turns a PrepareOne that keeps answering true into a failed check
        // instead of a hang. The last call, which answers false, is not counted.
        int calls = 0;
        while (TextureCache::PrepareOne(renderer) && calls < 10000) ++calls;
        return calls;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::filesystem::path directory;
    // The source pictures by atlas name, kept so that ExpectAllLevels has something to compare
    // with.
    std::map<std::string, RgbaImage> pictures;
};

TEST_F(GpuAtlasTest, AFirstFrameWaitsOnlyForTheLevelItDrawsAndTheRestGoInLater) {
    const int first = Atlas("first", 37, 150, 1);
    // The counter is compared with its value from here on, so textures made by earlier tests do
    // not matter.
    const long made = TextureCache::atlasTexturesMade();
    SDL_Texture* full = TextureCache::Atlas(renderer, first, 0);
    ASSERT_NE(full, nullptr) << "a first frame draws its art";
    EXPECT_EQ(TextureCache::atlasTexturesMade(), made + 1) << "only the level drawn went in";
    TextureCache::FrameDrawn(renderer);
    EXPECT_EQ(TextureCache::Atlas(renderer, first, 2), nullptr) << "after the first frame, no draw waits";
    // A level that is already in is still handed out, as the same texture, while others are
    // missing.
    EXPECT_EQ(TextureCache::Atlas(renderer, first, 0), full);
    EXPECT_GT(PrepareAll(), 0);
    EXPECT_FALSE(TextureCache::uploading());
    ExpectAllLevels(first, "first");
}

TEST_F(GpuAtlasTest, AfterTheFirstFrameADrawNeverPutsAnAtlasInItselfWhateverElseIsOnItsWay) {
    const int early = Atlas("early", 41, 133, 2);
    TextureCache::FrameDrawn(renderer);
    // One call is too few for a picture of 133 rows, so "early" is still partly on its way when
    // "late" is loaded.
    TextureCache::PrepareOne(renderer);
    const int late = Atlas("late", 64, 97, 3);
    const long made = TextureCache::atlasTexturesMade();
    EXPECT_EQ(TextureCache::Atlas(renderer, late, 1), nullptr);
    EXPECT_EQ(TextureCache::Atlas(renderer, late, 0), nullptr);
    EXPECT_EQ(TextureCache::atlasTexturesMade(), made);
    PrepareAll();
    // Nothing had drawn "early" before this, so levels go in without being asked for.
    ExpectAllLevels(early, "early");
    ExpectAllLevels(late, "late");
}

TEST_F(GpuAtlasTest, AGlyphSheetGoesInAsItsPixelsAre) {
    RgbaImage sheet{19, 7, std::vector<std::uint8_t>(19 * 7 * 4)};
    for (std::size_t i = 0; i < sheet.pixels.size(); ++i) sheet.pixels[i] = std::uint8_t((i * 31) ^ (i >> 2));
    SDL_Texture* t = TextureCache::Get(renderer, 77, [&sheet] { return &sheet; });
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(Read(t).pixels == sheet.pixels);
    // Glyphs drawn in later go into the same texture, only where they lie.
    for (int y = 1; y < 5; ++y)
        for (int x = 3; x < 9; ++x) sheet.pixels[std::size_t(y * 19 + x) * 4 + 3] ^= 0x5a;
    sheet.pixels[std::size_t(6 * 19 + 18) * 4 + 3] ^= 0x5a;
    // The areas are x, y, width and height: columns 3 to 8 of rows 1 to 4, then the last pixel of
    // the sheet. They cover exactly the alpha bytes changed above, so the whole sheet must match
    // again.
    TextureCache::Update(77, sheet, {{3, 1, 6, 4}, {18, 6, 1, 1}});
    EXPECT_TRUE(Read(t).pixels == sheet.pixels);
}
TEST_F(GpuAtlasTest, AGlyphSheetsTextureIsMadeWithTheAreasDrawnSoFar) {
    RgbaImage sheet{19, 7, std::vector<std::uint8_t>(19 * 7 * 4)};
    for (std::size_t i = 0; i < sheet.pixels.size(); ++i) sheet.pixels[i] = std::uint8_t((i * 29) ^ (i >> 3));
    const std::vector<TextureCache::Area> drawn{{2, 1, 5, 3}, {0, 5, 19, 2}};
    int asked = 0;
    // Counts its calls, to show that the second Sheet call finds the texture made and does not ask
    // again.
    auto areas = [&] {
        ++asked;
        return drawn;
    };
    SDL_Texture* t = TextureCache::Sheet(renderer, 78, sheet, areas);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TextureCache::Sheet(renderer, 78, sheet, areas), t);
    EXPECT_EQ(asked, 1) << "the areas are asked for when the texture is made";
    const RgbaImage got = Read(t);
    // Only the drawn areas are compared; the test asks nothing of the pixels outside them.
    for (const TextureCache::Area& a : drawn)
        for (int y = a.y; y < a.y + a.height; ++y)
            for (int x = a.x; x < a.x + a.width; ++x)
                for (std::size_t b = 0; b < 4; ++b) {
                    const std::size_t at = std::size_t(y * 19 + x) * 4 + b;
                    ASSERT_EQ(got.pixels[at], sheet.pixels[at]) << x << "," << y;
                }
}
TEST_F(GpuAtlasTest, AFrameWithItsSpreadWorkSpentStillPutsABandIn) {
    const int atlas = Atlas("spent", 33, 200, 4);
    TextureCache::FrameDrawn(renderer);
    // Uses up the frame's time before any band goes in, so progress below cannot come from time
    // left over.
    FrameBudget::Start();
    while (FrameBudget::LeftMs() > 0) {
    }
    // 200 rows in bands of 32, then 100, 50, 25 and 13: one band a frame.
    EXPECT_GE(PrepareAll(), 7 + 4 + 2 + 1 + 1 - 1);
    ExpectAllLevels(atlas, "spent");
}
}
