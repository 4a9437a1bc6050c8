/*
 * Checks what AudioSource, AudioListener and AudioMixer produce together, mostly by mixing a few
 * samples and comparing them with worked-out values. Two clocks matter: Frames steps the game,
 * while Mix moves playback on by the samples it is asked for. Clips of constant level make the
 * expected sum plain arithmetic, and clips of a few distinct samples show the playing position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/automation/Console.h"
#include "engine/automation/EngineCommands.h"
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"
#include "support/AudioTest.h"

namespace {
class AudioSourceTest : public AudioTest {
protected:
    // Returns the source set up but silent; the test calls Play itself. The arguments after the
    // clip default to full volume and no loop.
    AudioSource* Source(std::shared_ptr<const AudioClip> clip, float volume = 1, bool loop = false) {
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->SetVolume(volume);
        source->SetLoop(loop);
        return source;
    }

    // One float per frame. Playback moves on with each call, so a second call continues where the
    // first stopped.
    static std::vector<float> Mix(std::size_t frames) {
        std::vector<float> out(frames);
        AudioMixer::Mix(out.data(), frames);
        return out;
    }
};

TEST_F(AudioSourceTest, AOneShotEndsAfterItsClipAndALoopPlaysOn) {
    struct Case {
        bool loop;
        bool playingAfterClip;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.loop ? "loop" : "one-shot");
        AudioSource* source = Source(Clip("tone", 0.5f, 0.1f), 1, c.loop);
        source->Play();
        // The clip lasts 0.5 s, which is 30 steps: after 29 it still plays, after 31 it has run
        // out.
        Frames(29);
        EXPECT_TRUE(source->isPlaying());
        Frames(2);
        EXPECT_EQ(source->isPlaying(), c.playingAfterClip);
        Frames(120);
        EXPECT_EQ(source->isPlaying(), c.playingAfterClip);
    }
}

TEST_F(AudioSourceTest, TheListenerVolumeScalesAndSilencesEverySource) {
    // The mix is 0.4 × 0.5 + 0.3 × 1 = 0.5 before the listener's volume, which then scales the
    // whole sum.
    Source(Clip("a", 1, 0.4f), 0.5f)->Play();
    Source(Clip("b", 1, 0.3f), 1, true)->Play();
    struct Case {
        float listener;
        float expected;
    };
    for (Case c : {Case{1, 0.5f}, Case{0.5f, 0.25f}, Case{0, 0}}) {
        AudioListener::SetVolume(c.listener);
        for (float s : Mix(256)) ASSERT_FLOAT_EQ(s, c.expected) << "listener " << c.listener;
    }
}

TEST_F(AudioSourceTest, AGroupVolumeScalesOnlyTheSourcesOfItsGroup) {
    AudioSource* music = Source(Clip("music", 1, 0.5f), 1, true);
    music->SetGroup(1);
    music->Play();
    struct Case {
        float effects, music, listener, expected;
    };
    // Expected is 0.5 × music × listener. The effects volume belongs to group 0, so setting it to
    // 0 leaves the music at 0.5.
    for (Case c : {Case{1, 1, 1, 0.5f}, Case{0, 1, 1, 0.5f}, Case{1, 0.5f, 1, 0.25f}, Case{1, 0, 1, 0}, Case{1, 0.5f, 0, 0}}) {
        AudioListener::SetGroupVolume(0, c.effects);
        AudioListener::SetGroupVolume(1, c.music);
        AudioListener::SetVolume(c.listener);
        for (float s : Mix(64)) ASSERT_FLOAT_EQ(s, c.expected) << c.effects << " " << c.music << " " << c.listener;
    }
    // GROUPS is one past the last group: setting it changes nothing and reading it gives full
    // volume.
    AudioListener::SetGroupVolume(AudioListener::GROUPS, 0);
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioListener::GROUPS), 1);
}

TEST_F(AudioSourceTest, TheMixIsClippedToFullScale) {
    // The levels add up to 0.8 - 0.1 + 0.7 = 1.4, which must come out as 1.
    Source(Clip("a", 1, 0.8f))->Play();
    Source(Clip("b", 1, -0.1f))->Play();
    Source(Clip("c", 1, 0.7f))->Play();
    for (float s : Mix(64)) ASSERT_FLOAT_EQ(s, 1.0f);
}

TEST_F(AudioSourceTest, TheMixerWrapsALoopAndDropsAFinishedOneShot) {
    auto clip = std::make_shared<AudioClip>("steps", std::vector<float>{0.1f, 0.2f, 0.3f});
    Source(clip, 1, true)->Play();
    Source(clip, 1, false)->Play();
    // Seven samples in one call: for the first three both sources sound, doubling each value, then
    // the one-shot ends and the loop goes on alone with 0.1, 0.2, 0.3 and back to 0.1.
    std::vector<float> out = Mix(7);
    std::vector<float> expected = {0.2f, 0.4f, 0.6f, 0.1f, 0.2f, 0.3f, 0.1f};
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << "frame " << i;
}

TEST_F(AudioSourceTest, AClipStillBeingMadeIsSilentAndStartsFromItsBeginningWhenReady) {
    // Made with a length of four samples but no content yet.
    auto clip = std::make_shared<AudioClip>("later", std::size_t(4));
    AudioSource* source = Source(clip, 1, true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    for (float s : Mix(16)) EXPECT_EQ(s, 0.0f);
    // Fill takes only as many samples as the clip was made for, so two are refused and the clip
    // can still be filled afterwards.
    EXPECT_FALSE(clip->Fill({0.1f, 0.2f}));
    ASSERT_TRUE(clip->Fill({0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.1f);
}

TEST_F(AudioSourceTest, StoppingDisablingOrDestroyingSilencesASource) {
    struct Case {
        const char* how;
        // A plain function pointer, so the lambdas below can't capture anything and get the source
        // as an argument.
        void (*silence)(AudioSource&);
    };
    const Case cases[] = {
        {"stop", [](AudioSource& s) { s.Stop(); }},
        {"disable", [](AudioSource& s) { s.SetEnabled(false); }},
        {"deactivate", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"destroy", [](AudioSource& s) { Destroy(&s.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        AudioSource* source = Source(Clip("hum", 2, 0.5f), 1, true);
        source->Play();
        // Shows that the source is heard first; otherwise the silence afterwards would prove
        // nothing.
        EXPECT_FLOAT_EQ(Mix(1)[0], 0.5f);
        c.silence(*source);
        // Gives the engine a step to carry out the Destroy before the next mix.
        Frames(1);
        EXPECT_EQ(Mix(1)[0], 0.0f);
        // Clears the objects of this case so that none is left to sound in the next.
        Engine::Reset();
    }
}

TEST_F(AudioSourceTest, TheSoundsCommandListsClipsStartedSinceItLastRan) {
    RegisterEngineCommands();
    auto connect = Clip("sfxConnect", 0.1f, 0.1f);
    auto blast = Clip("sfxBlast", 0.1f, 0.1f);
    Source(connect)->Play();
    Source(blast)->Play();
    Source(connect)->Play();
    // Clips come in the order they were started, repeats included, and reading the list empties
    // it, as the second call shows.
    EXPECT_EQ(Console::Execute("sounds").dump(), R"({"played":["sfxConnect","sfxBlast","sfxConnect"]})");
    EXPECT_EQ(Console::Execute("sounds").dump(), R"({"played":[]})");
}

TEST_F(AudioSourceTest, PlayingWithoutAClipIsLoggedAndPlaysNothing) {
    AudioSource* source = Source(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // A failed Play must not be noted as a started sound either.
    EXPECT_TRUE(AudioMixer::TakePlayed().empty());
    EXPECT_TRUE(Log::Contains("has no clip"));
}
}
