#include "ads/ThirdPartyLibs.h"
#include "audio/AudioManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "play/GlobalData.h"
#include "scenes/GameSceneBoard.h"
#include "support/EngineTest.h"

namespace {
class GameSceneServicesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameScene();
        GlobalData::SetCurrentLevel(1);
    }
    void TearDown() override {
        GlobalData::SetCurrentLevel(29);
        EngineTest::TearDown();
    }
};

// A run opened straight into the game scene still has its sounds, its music and its ads, and a
// restart keeps the same ones rather than making more.
TEST_F(GameSceneServicesTest, OpeningTheGameSceneDirectlyBringsOneAudioManagerAndOneAdComponent) {
    SceneManager::LoadScene(GAME_SCENE);
    Frames(2);
    AudioManager* audio = AudioManager::instance;
    ThirdPartyLibs* ads = ThirdPartyLibs::instance;
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(audio->sfxConnect && audio->gameMusic && audio->fadeClip);
    GameObject* music = AudioManager::globalGameMusic;
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(AudioManager::globalMenuMusic.get(), nullptr);

    SceneManager::LoadScene(GAME_SCENE);
    Frames(2);
    EXPECT_EQ(AudioManager::instance.get(), audio);
    EXPECT_EQ(ThirdPartyLibs::instance.get(), ads);
    EXPECT_EQ(AudioManager::globalGameMusic.get(), music);
}
}
