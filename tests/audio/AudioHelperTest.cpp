/*
 * Tests the helper that makes sound objects and switches sound on and off. One-shot sounds are
 * created in the scene and remove themselves after their clip, while fade objects are kept across
 * scenes and wait to be started. The last tests cover the two kinds of silence: the listener's
 * volume for the switches, and the volume of each source, saved and given back, for
 * DisableAllAudio and EnableAllAudio.
 */
#include <gtest/gtest.h>

#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "support/AudioTest.h"
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/objects/Template.h"

namespace {
class AudioHelperTest : public AudioTest {};

TEST_F(AudioHelperTest, TwoSoundsStartedInOneFramePlayTogetherAndEachRemovesItselfAfterItsClip) {
    AudioHelper::CreatePlayAudioObject(Clip("sfxBlast", 0.2f));
    AudioHelper::CreatePlayAudioObject(Clip("sfxConnect", 0.5f));
    Frames(1);
    std::vector<GameObject*> sounds = RootsNamed(World::targetScene(), "AudioPlayObject");
    ASSERT_EQ(sounds.size(), 2u);
    for (GameObject* sound : sounds) {
        auto* source = sound->GetComponent<AudioSource>();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_FALSE(source->loop());
        EXPECT_FLOAT_EQ(source->volume(), 1);
    }
    // Both sounds were started, in the order they were created.
    EXPECT_EQ(AudioMixer::TakePlayed(), (std::vector<std::string>{"sfxBlast", "sfxConnect"}));
    // At 1/60 s a frame, 13 frames have now run, past the 0.2 s clip but well short of the 0.5 s
    // one. The 18 after that make 31, just past the 30 frames of the longer clip.
    Frames(12);
    EXPECT_EQ(RootsNamed(World::targetScene(), "AudioPlayObject").size(), 1u);
    Frames(18);
    EXPECT_TRUE(RootsNamed(World::targetScene(), "AudioPlayObject").empty());
}

TEST_F(AudioHelperTest, ASoundObjectTakesTheGivenVolumeAndName) {
    AudioHelper::CreatePlayAudioObject(Clip("sfxIce", 0.2f), 0.4f, "Crack");
    std::vector<GameObject*> sounds = RootsNamed(World::targetScene(), "Crack");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_FLOAT_EQ(sounds[0]->GetComponent<AudioSource>()->volume(), 0.4f);
}

TEST_F(AudioHelperTest, ASoundWithoutAClipIsLoggedAndMakesNothing) {
    // A null clip must be refused before an object is made, or an empty sound object would be left
    // in the scene.
    AudioHelper::CreatePlayAudioObject(nullptr);
    Frames(1);
    EXPECT_TRUE(RootsNamed(World::targetScene(), "AudioPlayObject").empty());
    EXPECT_TRUE(Log::Contains("No clip for the sound object AudioPlayObject"));
}

TEST_F(AudioHelperTest, AFadeObjectIsKeptAcrossLoadsAndWaitsToBePlayed) {
    auto fade = std::make_shared<AnimationClip>();
    fade->name = "MusicFade";
    fade->length = 1;
    GameObject* music = AudioHelper::CreateGetFadeAudioObject(Clip("menuMusic", 2), true, fade, "Audio-MenuMusic");
    // Kept objects stay outside the scene, so loading another one does not take the music away.
    EXPECT_EQ(music->scene(), &World::keptObjects());
    auto* source = music->GetComponent<AudioSource>();
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->volume(), 1);
    // Two frames would be enough for a source or an animation that plays on start to begin;
    // neither may.
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
    auto* animation = music->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->defaultClip(), "MusicFade");
    EXPECT_FALSE(animation->isPlaying());

    // With nothing but a clip given, the object takes the default name and has no Animation
    // component, as there is no fade to play.
    GameObject* plain = AudioHelper::CreateGetFadeAudioObject(Clip("x", 1));
    EXPECT_EQ(plain->name(), "ReturnedAudioPlayObject");
    EXPECT_EQ(plain->GetComponent<Animation>(), nullptr);
}

TEST_F(AudioHelperTest, SwitchingAudioSetsTheListenerVolume) {
    // Both switches act on the one listener volume, so each is taken through off and on.
    for (auto set : {&AudioHelper::SetAudioEnable, &AudioHelper::SetAudioSfxEnable}) {
        set(false);
        EXPECT_EQ(AudioListener::volume(), 0);
        set(true);
        EXPECT_EQ(AudioListener::volume(), 1);
    }
}

TEST_F(AudioHelperTest, DisableAllAudioKeepsTheVolumesThatEnableAllAudioGivesBack) {
    AudioHelper::CreatePlayAudioObject(Clip("a", 5), 0.3f);
    AudioHelper::CreatePlayAudioObject(Clip("b", 5), 0.8f);
    AudioHelper::DisableAllAudio();
    // Volumes are saved in the order the sources are found, and EnableAllAudio hands them back by
    // that order.
    EXPECT_EQ(AudioHelper::audioVolumes, (std::vector<float>{0.3f, 0.8f}));
    std::vector<AudioSource*> sources;
    // The call adds to the list rather than replacing it, so the loop gathers the sources of all
    // roots; the list therefore has to be cleared before it is filled again below.
    for (const auto& root : World::activeScene()->roots()) root->GetComponentsInChildren(sources);
    for (AudioSource* s : sources) EXPECT_EQ(s->volume(), 0);
    // A source made while audio is off has no saved volume and comes back at full volume.
    AudioHelper::CreatePlayAudioObject(Clip("c", 5), 0.5f);
    AudioHelper::EnableAllAudio();
    sources.clear();
    for (const auto& root : World::activeScene()->roots()) root->GetComponentsInChildren(sources);
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_FLOAT_EQ(sources[0]->volume(), 0.3f);
    EXPECT_FLOAT_EQ(sources[1]->volume(), 0.8f);
    EXPECT_FLOAT_EQ(sources[2]->volume(), 1.0f);
}
}
