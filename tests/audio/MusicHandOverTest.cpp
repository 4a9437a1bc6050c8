/*
 * Checks that the music object lives on from one scene start to the next and that a running track
 * is not started again. Each test gets a manager with two clips but no fade clip, so the fades end
 * without a ramp. MusicHandOver changes the objects held in the manager's statics, and a frame
 * passes after each call before the tests look at the result. Host only lends its StartCoroutine
 * to the test that runs fades itself.
 */
#include <gtest/gtest.h>

#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "support/AudioTest.h"
#include "audio/MusicHandOver.h"
#include "engine/objects/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/objects/Template.h"

namespace {
struct Host : Component {};

class MusicHandOverTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        GameObject* holder = GameObject::Create("AudioManager");
        manager = holder->AddComponent<AudioManager>();
        manager->menuMusic = Clip("menuMusic", 4);
        manager->gameMusic = Clip("gameMusic", 4);
        host = GameObject::Create("Scene")->AddComponent<Host>();
        Frames(1);
    }

    AudioManager* manager = nullptr;
    Host* host = nullptr;
};

TEST_F(MusicHandOverTest, TheFirstManagerIsKeptForTheRunAndALaterCopyIsNotUsed) {
    ASSERT_EQ(AudioManager::GetInstance(), manager);
    EXPECT_EQ(manager->gameObject().scene(), &World::keptObjects());
    auto* copy = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    Frames(1);
    EXPECT_EQ(AudioManager::GetInstance(), manager);
    EXPECT_NE(copy->gameObject().scene(), &World::keptObjects());
}

TEST_F(MusicHandOverTest, EachSceneStartHandsTheMusicOverWithoutRestartingARunningTrack) {
    MusicHandOver::ToMenuMusic();
    Frames(1);
    GameObject* menu = AudioManager::globalMenuMusic;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->name(), "Audio-MenuMusic");
    EXPECT_EQ(menu->scene(), &World::keptObjects());
    EXPECT_TRUE(menu->GetComponent<AudioSource>()->isPlaying());

    MusicHandOver::ToGameMusic();
    Frames(1);
    EXPECT_FALSE(AudioManager::globalMenuMusic);
    GameObject* game = AudioManager::globalGameMusic;
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetComponent<AudioSource>()->clip()->name, "gameMusic");

    // A restart enters the game scene again: the same music object plays on.
    MusicHandOver::ToGameMusic();
    Frames(1);
    EXPECT_EQ(AudioManager::globalGameMusic.get(), game);
    // The menu track is gone by now, so the one root with this name is the game track's object. A
    // second root would mean the restart had made a duplicate.
    EXPECT_EQ(RootsNamed(World::keptObjects(), "Audio-MenuMusic").size(), 1u);
    EXPECT_EQ(AudioMixer::TakePlayed(), (std::vector<std::string>{"menuMusic", "gameMusic"}));
}

TEST_F(MusicHandOverTest, WithoutAManagerTheMusicStaysAsItIs) {
    Destroy(&manager->gameObject());
    Frames(1);
    MusicHandOver::ToMenuMusic();
    Frames(1);
    EXPECT_FALSE(AudioManager::globalMenuMusic);
    EXPECT_TRUE(Log::Contains("No audio manager"));
}

TEST_F(MusicHandOverTest, AFadeWithoutARampEndsAtOnce) {
    struct Case {
        float speed;
        bool playing;
        bool destroyed;
    };
    for (Case c : {Case{-1, false, true}, Case{0, false, true}, Case{0.5f, true, false}}) {
        SCOPED_TRACE(c.speed);
        Ref<GameObject> music = AudioHelper::CreateGetFadeAudioObject(manager->menuMusic);
        host->StartCoroutine(AudioHelper::FadeAudioObject(music, c.speed));
        // Read before any frame has passed: a positive speed must have the music playing as soon
        // as StartCoroutine returns. The null test comes first because a fade that ends at once
        // may already have removed the object.
        EXPECT_EQ(music && music->GetComponent<AudioSource>()->isPlaying(), c.playing);
        Frames(1);
        EXPECT_EQ(!music, c.destroyed);
        if (music) Destroy(music);
    }
}
}
