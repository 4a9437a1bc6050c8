/*
 * Runs scene changes that pass through a loading scene frame by frame and checks when the
 * requested scene takes over, then checks what a queued play dialog carries. The first fixture
 * registers a loading scene with just the controller in it and a bare target scene, so a test asks
 * for a load, advances frames and reads the active scene's name. The requested name, the
 * preloader's needs and the queued dialog are static and outlive a test, so teardown or a test's
 * last lines put them back.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "engine/core/Resources.h"
#include "engine/render/AtlasPreloader.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "menus/FakeLoadingController.h"
#include "menus/LevelSelectScene.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressKeys.h"
#include "support/PrefsFolder.h"
#include "support/EngineTest.h"

namespace {
class FakeLoadingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene(FakeLoadingController::SCENE_NAME, [](Scene&) {
            GameObject::Create("Loading")->AddComponent<FakeLoadingController>();
        });
        SceneManager::RegisterScene("Next", [](Scene&) { GameObject::Create("Arrived"); });
    }
    void TearDown() override {
        FakeLoadingController::NextSceneName = "HomeScene";
        EngineTest::TearDown();
    }
    // The active scene is tested for null first, so a check made while there is none fails instead
    // of crashing the test.
    static std::string Active() { return SceneManager::activeScene() ? SceneManager::activeScene()->name() : ""; }
};

// The loading scene shows for a second of game time before the requested scene replaces it.
TEST_F(FakeLoadingTest, ALoadThroughTheLoadingSceneShowsItForASecond) {
    FakeLoadingController::AsyncLoadScene("Next");
    EXPECT_EQ(FakeLoadingController::NextSceneName, "Next");
    Frames(1);
    EXPECT_EQ(Active(), FakeLoadingController::SCENE_NAME);
    // The second is checked from both sides: after 1 + 55 = 56 frames the loading scene must still
    // show, and after 66 the next one must have replaced it.
    Frames(55);
    EXPECT_EQ(Active(), FakeLoadingController::SCENE_NAME);
    Frames(10);
    EXPECT_EQ(Active(), "Next");
}

// In a page the next scene's art may come after the second is up: the loading scene holds the
// player until it is there and loaded, and the scene opens with it.
TEST_F(FakeLoadingTest, WhereArtComesLaterTheNextSceneOpensOnlyWithItsAtlasesLoaded) {
    const std::string atlas = "fake_loading_test_atlas";
    const bool saved = AtlasPreloader::filesArriveLater;
    // The flag is shared by the whole program, so its old value is kept and put back at the end.
    AtlasPreloader::filesArriveLater = true;
    AtlasPreloader::SceneNeeds("Next", {atlas});
    Renderer::InstallDrawPhase();
    // Only the atlas's text is written here. The 4 by 4 picture that goes with it is held back
    // until the loading scene has been seen to wait.
    std::ofstream(Resources::BakedPath(atlas + ".atlas")) << "next_sprite\t0\t0\t4\t4\t0.5\t0.5\t100\n";
    auto loaded = [&] {
        auto names = SpriteAtlas::LoadedAtlases();
        return std::find(names.begin(), names.end(), atlas) != names.end();
    };
    FakeLoadingController::AsyncLoadScene("Next");
    // 300 frames is far beyond the 66 that are enough without missing art, so it is the picture
    // that holds the scene and not the timer.
    Frames(60 * 5);
    EXPECT_EQ(Active(), FakeLoadingController::SCENE_NAME) << "its picture is still on its way";
    PngFile::Write(Resources::BakedPath(atlas + ".png"), RgbaImage{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255)});
    bool openedWithIt = false;
    // The atlas is looked up in the very frame that changes the scene, and the condition then ends
    // the loop, so an atlas that loads a frame late cannot pass.
    for (int frame = 0; frame < 10 && Active() != "Next"; ++frame) {
        Frames(1);
        if (Active() == "Next") openedWithIt = loaded();
    }
    EXPECT_EQ(Active(), "Next");
    EXPECT_TRUE(openedWithIt);

    // The checks above are EXPECTs, which do not return on failure, so this cleanup runs even when
    // one of them fails.
    AtlasPreloader::filesArriveLater = saved;
    AtlasPreloader::ClearNeeds();
    SpriteAtlas::Clear();
    for (const char* suffix : {".atlas", ".png"}) std::filesystem::remove(Resources::BakedPath(atlas + suffix));
}

class PlayDialogQueueTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = UseFreshPrefsFolder("dialog");
    }
    void TearDown() override {
        LevelSelectScene::needShowPlayDialog = false;
        PlayerPrefs::Unload();
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    std::filesystem::path dir;
};

TEST_F(PlayDialogQueueTest, TheQueuedDialogCarriesTheLevelsBestAndStopsAtTheLastLevel) {
    PlayerPrefs::SetInt(ProgressKeys::LevelStar(7), 2);
    PlayerPrefs::SetInt(ProgressKeys::LevelHighScore(7), 4100);
    PlayerPrefs::SetInt(ProgressKeys::LevelStar(120), 3);
    // Level 121 is past the end, so 120 is queued with its own 3 stars and, as no score was stored
    // for it, a score of 0.
    const struct {
        int asked, queued, stars, score;
    } cases[] = {{7, 7, 2, 4100}, {8, 8, 0, 0}, {121, 120, 3, 0}};
    for (const auto& c : cases) {
        // Cleared for each case, or the flag left by the case before would satisfy the check.
        LevelSelectScene::needShowPlayDialog = false;
        LevelSelectScene::InitPlayDialog(c.asked);
        EXPECT_TRUE(LevelSelectScene::needShowPlayDialog);
        EXPECT_EQ(LevelSelectScene::QueuedLevel, c.queued);
        EXPECT_EQ(LevelSelectScene::QueuedStar, c.stars);
        EXPECT_EQ(LevelSelectScene::QueuedHighScore, c.score);
    }
}
}
