#include <gtest/gtest.h>

#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "support/AudioTest.h"
#include "audio/MusicHandOver.h"
#include "engine/animation/Animation.h"
#include "scenes/EffectClips.h"

namespace {
struct Host : Component {};

// The music fade the game uses: the source's volume from 0 at its start to 1 at its end, 1 s long.
class MusicFadeTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        manager = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        manager->menuMusic = Clip("menuMusic", 4);
        manager->gameMusic = Clip("gameMusic", 4);
        manager->fadeClip = EffectClips::MusicFade();
        host = GameObject::Create("Scene")->AddComponent<Host>();
        Frames(1);
    }

    static float Volume(const Ref<GameObject>& music) { return music->GetComponent<AudioSource>()->volume(); }

    AudioManager* manager = nullptr;
    Host* host = nullptr;
};

TEST_F(MusicFadeTest, AFadeInRaisesTheVolumeOverTwiceTheRampAndLeavesTheMusicPlaying) {
    Ref<GameObject> music = AudioHelper::CreateGetFadeAudioObject(manager->menuMusic, true, manager->fadeClip);
    host->StartCoroutine(AudioHelper::FadeAudioObject(music, 0.5f));
    Frames(1);
    EXPECT_LT(Volume(music), 0.02f);
    Frames(59);
    EXPECT_NEAR(Volume(music), 0.5f, 0.02f);
    Frames(62);
    ASSERT_TRUE(music);
    EXPECT_FLOAT_EQ(Volume(music), 1);
    EXPECT_FALSE(music->GetComponent<Animation>()->isPlaying());
    EXPECT_TRUE(music->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(MusicFadeTest, AFadeOutLowersThePlayingMusicOverTheRampThenRemovesIt) {
    Ref<GameObject> music = AudioHelper::CreateGetFadeAudioObject(manager->menuMusic, true, manager->fadeClip);
    music->GetComponent<AudioSource>()->Play();
    AudioMixer::TakePlayed();
    host->StartCoroutine(AudioHelper::FadeAudioObject(music, -1));
    Frames(30);
    EXPECT_NEAR(Volume(music), 0.5f, 0.02f);
    Frames(25);
    EXPECT_TRUE(music);
    Frames(10);
    EXPECT_FALSE(music);
    EXPECT_TRUE(AudioMixer::TakePlayed().empty()) << "a fade-out never restarts the music";
}

TEST_F(MusicFadeTest, BetweenTwoScenesTheTracksCrossFade) {
    MusicHandOver::ToMenuMusic();
    Frames(150);
    Ref<GameObject> menu = AudioManager::globalMenuMusic;
    MusicHandOver::ToGameMusic();
    Ref<GameObject> game = AudioManager::globalGameMusic;
    Frames(30);
    ASSERT_TRUE(menu);
    EXPECT_NEAR(Volume(menu), 0.5f, 0.02f);
    EXPECT_NEAR(Volume(game), 0.25f, 0.02f);
    Frames(35);
    EXPECT_FALSE(menu);
    Frames(60);
    EXPECT_FLOAT_EQ(Volume(game), 1);
}

// A track still fading out counts as present, so it is not made again: it turns round where its
// ramp stands and fades back in, and the track that was coming in turns round and leaves. Neither
// volume ever jumps, and the music never ends up silent.
TEST_F(MusicFadeTest, GoingBackDuringAFadeOutTurnsBothFadesRound) {
    MusicHandOver::ToMenuMusic();
    Frames(150);
    Ref<GameObject> menu = AudioManager::globalMenuMusic;
    MusicHandOver::ToGameMusic();
    Ref<GameObject> game = AudioManager::globalGameMusic;
    Frames(20);
    const float menuThen = Volume(menu);
    const float gameThen = Volume(game);
    EXPECT_NEAR(menuThen, 0.67f, 0.02f);
    MusicHandOver::ToMenuMusic();
    EXPECT_EQ(AudioManager::globalMenuMusic.get(), menu.get());
    Frames(1);
    EXPECT_NEAR(Volume(menu), menuThen, 0.01f) << "on from where it stood";
    EXPECT_NEAR(Volume(game), gameThen, 0.02f);
    Frames(90);
    ASSERT_TRUE(AudioManager::globalMenuMusic);
    EXPECT_FLOAT_EQ(Volume(menu), 1);
    EXPECT_FALSE(AudioManager::globalGameMusic);
}
}
