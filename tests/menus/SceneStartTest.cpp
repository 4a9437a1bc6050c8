/*
 * Checks what the menu scenes do to the banner and the music when they start. Each fixture first
 * builds the lasting object concerned, the ad library or the audio manager, then the test puts it
 * in the state a scene before might have left, loads the scene named by the parameter and runs
 * frames. The scene names come from the lists at the end of each part, so a new menu scene has to
 * be added there and registered in SetUp.
 */
#include <gtest/gtest.h>

#include "scenes/HomeSceneLayout.h"
#include "scenes/LevelSelectLayout.h"
#include "scenes/ThirdPartyLibsLayout.h"
#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "engine/objects/GameObject.h"
#include "ads/AdBanner.h"
#include "ads/ThirdPartyLibs.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/World.h"
#include "menus/MenuTest.h"

namespace {
// Every menu scene puts the banner back when it starts, whatever the scene before did with it.
class MenuBannerTest : public MenuTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        RegisterMenuScenes();
        World::BeginConstruction();
        AddThirdPartyLibs();
        World::EndConstruction();
        // The library needs these frames to start, since the test expects its instance and banner
        // to exist.
        Frames(2);
    }
};

TEST_P(MenuBannerTest, StartingTheSceneShowsTheBanner) {
    ThirdPartyLibs* ads = ThirdPartyLibs::instance;
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(ads->bannerView, nullptr);
    ads->HideBanner();
    // Makes sure the banner is really hidden, so that a visible one afterwards must come from the
    // scene's start.
    ASSERT_FALSE(ads->bannerView->visible());
    SceneManager::LoadScene(GetParam());
    Frames(2);
    EXPECT_TRUE(ads->bannerView->visible()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Scenes, MenuBannerTest, testing::Values("HomeScene", "LevelSelect", "FakeLoading"));
}

namespace {
// The home menu and the map bring the menu music in and send the game music away.
class MenuMusicTest : public MenuTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        RegisterHomeScene();
        RegisterLevelSelectScene();
        AddAudioManager();
    }
};

TEST_P(MenuMusicTest, StartingTheSceneHandsTheMusicToTheMenuTrack) {
    AudioManager* manager = AudioManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    // Puts game music in place as if the player came from a level; the scene has to find it
    // through this global.
    AudioManager::globalGameMusic = AudioHelper::CreateGetFadeAudioObject(manager->gameMusic, true, manager->fadeClip);
    SceneManager::LoadScene(GetParam());
    Frames(2);
    ASSERT_TRUE(AudioManager::globalMenuMusic) << GetParam();
    EXPECT_EQ(AudioManager::globalMenuMusic->name(), "Audio-MenuMusic");
    // At 1/60 s a frame this is 2.5 s, time for the fade to end and the object to go. The test
    // does not clear the global itself: it turns false once its object is gone.
    Frames(150);
    EXPECT_FALSE(AudioManager::globalGameMusic) << "faded out and gone";
    EXPECT_TRUE(AudioManager::globalMenuMusic);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MenuMusicTest, testing::Values("HomeScene", "LevelSelect"));
}
