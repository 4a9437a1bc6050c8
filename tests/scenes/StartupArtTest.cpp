#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/LaunchOptions.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "scenes/GameSetup.h"
#include "support/EngineTest.h"
#include "support/PrefsFolder.h"

namespace {
// The start-up scene's first frame waits only for its own small art (and the house ads', whose
// banner may show over it); every other atlas starts decoding once that frame is on screen.
class StartupArtTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = UseFreshPrefsFolder("startup-art");
        Renderer::InstallDrawPhase();
        RegisterGame(LaunchOptions{});
        SpriteAtlas::Clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        SpriteAtlas::Clear();
        std::filesystem::remove_all(dir);
    }
    static bool Loaded(const std::string& atlas) {
        auto loaded = SpriteAtlas::LoadedAtlases();
        return std::find(loaded.begin(), loaded.end(), atlas) != loaded.end();
    }

    std::filesystem::path dir;
};

TEST_F(StartupArtTest, TheFirstFrameWaitsOnlyForTheStartupAtlasAndTheRestFollowIt) {
    SceneManager::LoadScene(STARTUP_SCENE);
    SceneManager::ApplyPendingLoad();
    long before = Renderer::framesPresented();
    Frames(1);
    ASSERT_EQ(Renderer::framesPresented(), before + 1);
    for (const std::string& atlas : SpriteAtlas::LoadedAtlases()) EXPECT_TRUE(atlas == "startup" || atlas == "ads") << atlas;
    EXPECT_TRUE(Loaded("startup"));

    Frames(1);
    for (const char* atlas : {"startup", "ads", "common", "menus", "game", "map", "board", "fx"})
        EXPECT_TRUE(Loaded(atlas)) << atlas;
}
}
