/*
 * Follows AtlasPreloader and SpriteAtlas through art that turns up late, never turns up, or comes
 * as a group of atlases. The fixture writes a manifest at once and holds the picture back until a
 * test calls Arrive, which stands for a finished download. Whether a missing file is waited for or
 * given up is decided by the static filesArriveLater, which each preloader test sets before
 * stepping. That flag, the scene needs and the loaded atlases are shared by the whole process, so
 * TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/objects/GameObject.h"
#include "engine/render/AtlasPreloader.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "support/EngineTest.h"

namespace {
// An atlas whose manifest is there from the start and whose picture comes later, as a page's
// later art does; its name is the test's own (tests run in parallel processes).
class AtlasPreloaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Drawing has to be part of a step here, since one test tells a drawn step from one with
        // drawing held.
        Renderer::InstallDrawPhase();
        SpriteAtlas::Clear();
        atlas = std::string("preload_test_") + testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(std::filesystem::path(Resources::BakedPath(atlas)).parent_path());
        // The unnamed stream closes at the end of the statement, so the manifest is on disk before
        // a test looks for it.
        std::ofstream(Resources::BakedPath(atlas + ".atlas")) << "late_sprite\t0\t0\t4\t4\t0.5\t0.5\t100\n";
        saved = AtlasPreloader::filesArriveLater;
    }
    void TearDown() override {
        AtlasPreloader::filesArriveLater = saved;
        AtlasPreloader::ClearNeeds();
        SpriteAtlas::Clear();
        // Lists every suffix the tests below write; a test that writes another must add it here.
        // Removing a file that was never written is no error.
        for (const char* suffix : {".atlas", ".png", ".ttf", "_g.group", "_b.atlas", "_b.png"})
            std::filesystem::remove(Resources::BakedPath(atlas + suffix));
        EngineTest::TearDown();
    }
    void Arrive(const std::string& suffix = ".png") {
        Write(suffix);
    }
    void Write(const std::string& suffix) {
        // 4 × 4 pixels of four bytes, 16 bytes a row, which matches the 4 × 4 sprite in the
        // manifests.
        std::vector<unsigned char> pixels(4 * 4 * 4, 255);
        stbi_write_png(Resources::BakedPath(atlas + suffix).c_str(), 4, 4, 4, pixels.data(), 4 * 4);
    }
    AtlasPreloader* Preloader() {
        auto* preloader = GameObject::Create("Preloader")->AddComponent<AtlasPreloader>();
        // The names are filled in before the first Frames call, so the preloader has them when it
        // first steps.
        preloader->atlases = {atlas};
        return preloader;
    }
    bool Loaded() const {
        auto loaded = SpriteAtlas::LoadedAtlases();
        return std::find(loaded.begin(), loaded.end(), atlas) != loaded.end();
    }

    std::string atlas;
    bool saved = false;
};

TEST_F(AtlasPreloaderTest, WhereFilesComeLaterItWaitsHoweverLongAndLoadsTheAtlasWhenItArrives) {
    AtlasPreloader::filesArriveLater = true;
    AtlasPreloader* preloader = Preloader();
    // Ten minutes of a slow link: still waiting, nothing given up, nothing logged as lost.
    Frames(60 * 600);
    // Waiting counts as settled but not as finished: finished turns true only once the atlas is
    // loaded or, where nothing comes later, given up.
    EXPECT_FALSE(preloader->finished());
    EXPECT_TRUE(preloader->settled());
    EXPECT_FALSE(Loaded());
    EXPECT_TRUE(Log::Lines().empty());

    Arrive();
    Frames(3);
    EXPECT_TRUE(Loaded());
    EXPECT_TRUE(preloader->finished());
    EXPECT_NE(SpriteAtlas::Find("late_sprite"), nullptr);
}

// A slow frame runs several steps to catch up and draws only in the last: an atlas that arrives
// before one of the others must not leave the preloader looking settled there.
TEST_F(AtlasPreloaderTest, AnAtlasArrivingInACatchUpStepUnsettlesThePreloaderAtOnce) {
    AtlasPreloader::filesArriveLater = true;
    AtlasPreloader* preloader = Preloader();
    Frames(3);
    ASSERT_TRUE(preloader->settled());
    Arrive();
    // With drawing held, the next step behaves like a catch-up step that isn't the last: the atlas
    // loads but nothing is drawn.
    Renderer::HoldDrawing(true);
    Frames(1);
    Renderer::HoldDrawing(false);
    EXPECT_TRUE(Loaded());
    EXPECT_FALSE(preloader->settled());
    Frames(3);
    EXPECT_TRUE(preloader->finished());
}

TEST_F(AtlasPreloaderTest, WhereFilesAreAllThereAtTheStartAMissingAtlasIsLoggedOnceAndLeftOut) {
    AtlasPreloader::filesArriveLater = false;
    AtlasPreloader* preloader = Preloader();
    Frames(3);
    // Finished doesn't mean loaded: here the preloader is done because it stopped waiting.
    EXPECT_TRUE(preloader->finished());
    EXPECT_FALSE(Loaded());
    EXPECT_TRUE(Log::Contains("missing; going on without them: " + atlas));
}

TEST_F(AtlasPreloaderTest, AScenesArtHasArrivedOnceItsAtlasesAndFilesAreAllThere) {
    AtlasPreloader::SceneNeeds("Later", {atlas}, {atlas + ".ttf"});
    AtlasPreloader::filesArriveLater = true;
    // A scene with no needs registered has nothing to wait for and counts as arrived.
    EXPECT_TRUE(AtlasPreloader::Arrived("NamedNothing"));
    EXPECT_FALSE(AtlasPreloader::Arrived("Later"));
    Arrive();
    EXPECT_FALSE(AtlasPreloader::Arrived("Later")) << "the font is still on its way";
    // Write puts PNG bytes under the font's name too; the test needs the file only to be there.
    Arrive(".ttf");
    EXPECT_TRUE(AtlasPreloader::Arrived("Later"));

    // Takes the picture away again, so the true below can come only from the flag and not from the
    // files.
    std::filesystem::remove(Resources::BakedPath(atlas + ".png"));
    AtlasPreloader::filesArriveLater = false;
    EXPECT_TRUE(AtlasPreloader::Arrived("Later")) << "where nothing comes later, nothing is waited for";
}

TEST_F(AtlasPreloaderTest, AGroupIsThereOnceEveryAtlasItNamesIsAndLoadsThemAll) {
    std::ofstream(Resources::BakedPath(atlas + "_b.atlas")) << "other_sprite\t0\t0\t4\t4\t0.5\t0.5\t100\n";
    Write("_b.png");
    const std::string name = atlas + "_g";
    // One atlas name to a line; the empty line between them must be skipped and not taken for an
    // atlas.
    std::ofstream(Resources::BakedPath(name + ".group")) << atlas << "\n\n" << atlas << "_b\n";
    // Asked repeatedly because a "no" must hold on every ask, and yet must turn to "yes" after
    // Arrive, so it can't be remembered for good.
    for (int ask = 0; ask < 3; ++ask) EXPECT_FALSE(SpriteAtlas::Present(name)) << "one of its pictures is on its way";
    EXPECT_FALSE(SpriteAtlas::Present(atlas + "_c")) << "no such atlas";
    Arrive();
    EXPECT_TRUE(SpriteAtlas::Present(name));
    EXPECT_TRUE(SpriteAtlas::Load(name));
    EXPECT_TRUE(Loaded());
    EXPECT_NE(SpriteAtlas::Find("other_sprite"), nullptr);
    // One sprite from each of the two manifests.
    EXPECT_EQ(SpriteAtlas::SpritesOf(name).size(), 2u);
}
}
