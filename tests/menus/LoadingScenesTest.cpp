/*
 * Checks when the start-up and loading screens hand over to the next scene, counted in frames of
 * 1/60 s. Each test enters a scene, may ask for a load through FakeLoadingController, which notes
 * the name in NextSceneName, and then runs frames until the active scene changes. The fixture
 * calls MenuTest::SetUp before it registers its scenes, so they go into a clean engine.
 */
#include <gtest/gtest.h>

#include "scenes/FakeLoadingLayout.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "menus/FakeLoadingController.h"
#include "menus/LoadingSceneController.h"
#include "menus/MenuTest.h"

namespace {
// The real loading screen, and plain stand-ins for the scenes it leads to.
class LoadingScenesTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        RegisterFakeLoadingScene();
        for (const char* name : {"HomeScene", "Target"})
            SceneManager::RegisterScene(name, [](Scene&) { GameObject::Create("Plain"); });
        SceneManager::RegisterScene("Startup", [](Scene&) {
            GameObject::Create("Controller")->AddComponent<LoadingSceneController>();
        });
        SceneManager::RegisterScene("Menu", [](Scene&) { GameObject::Create("Plain"); });
    }

    // Loads a scene at once; its components start in the next frame.
    void Enter(const char* name) {
        SceneManager::LoadScene(name);
        Frames(1);
        ASSERT_EQ(SceneName(), name);
    }
};

TEST_F(LoadingScenesTest, TheStartupSceneOpensTheHomeMenuAfterThreeSeconds) {
    Enter("Startup");
    // With the frame in Enter this makes 179 frames, about 2.98 s; the three after the check bring
    // it to 182, about 3.03 s, just past the limit.
    Frames(178);
    EXPECT_EQ(SceneName(), "Startup") << "before 3 s of game time";
    Frames(3);
    EXPECT_EQ(SceneName(), "HomeScene");
}

TEST_F(LoadingScenesTest, ALoadThroughTheLoadingScreenShowsItForASecondThenTheRequestedScene) {
    Enter("Menu");
    FakeLoadingController::AsyncLoadScene("Target");
    EXPECT_EQ(FakeLoadingController::NextSceneName, "Target");
    Frames(1);
    ASSERT_EQ(SceneName(), "FakeLoading");
    // A target that does not come gives -1, which the lower bound catches.
    const int shown = FramesUntilScene("Target");
    EXPECT_GE(shown, 60) << "a second of 1/60 s frames at least, though the target loads at once";
    EXPECT_LE(shown, 64);
}

TEST_F(LoadingScenesTest, TheLoadingScreenWaitsWhileGameTimeStandsStill) {
    Enter("Menu");
    FakeLoadingController::AsyncLoadScene("Target");
    Frames(1);
    Time::SetTimeScale(0);  // an interstitial is open
    // Three times as many frames as the screen needs at normal speed, so a wait counted in frames
    // would have ended.
    Frames(180);
    EXPECT_EQ(SceneName(), "FakeLoading");
    Time::SetTimeScale(1);
    EXPECT_GT(FramesUntilScene("Target", 120), 0);
}

TEST_F(LoadingScenesTest, EnteredWithoutARequestItOpensTheHomeMenu) {
    // With no request made, NextSceneName still holds the "HomeScene" that MenuTest::SetUp gave
    // it.
    Enter("FakeLoading");
    EXPECT_GT(FramesUntilScene("HomeScene", 120), 0);
}
}

namespace {
TEST_F(LoadingScenesTest, ARequestForAMissingSceneEndsOnTheHomeMenuNotOnTheLoadingScreen) {
    Enter("Menu");
    FakeLoadingController::AsyncLoadScene("Nowhere");
    EXPECT_GT(FramesUntilScene("HomeScene", 120), 60);
    EXPECT_TRUE(Log::Contains("No scene \"Nowhere\""));
}
}
