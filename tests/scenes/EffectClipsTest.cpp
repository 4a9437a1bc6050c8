/*
 * Runs the effect clips on small hand-built objects for a counted number of frames and checks the
 * state they leave: scale, colour, rotation, volume, and whether the object was handed back. Fake
 * components expose a pool operation and a volume under the names the clips drive, so no real pool
 * or audio is needed. Time is counted at 60 frames a second. Most tests run without the fx atlas;
 * the art test loads it and clears it again, since the atlas is shared state and the holder tests
 * expect no sprite.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "scenes/EffectClips.h"
#include "engine/animation/Animatable.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "menus/GameSettings.h"
#include "support/EngineTest.h"
#include "support/PrefsFolder.h"

namespace {
// Stands in for the pool: a holder given back is parked, inactive.
class FakePoolReturn : public Component, public Animatable {
public:
    // The clip reaches this operation by its name alone. Counting the calls lets a test tell a
    // single return from a repeated one, which the inactive flag could not show.
    FakePoolReturn() {
        ExposeOperation(EffectClips::STORE_TO_POOL, [this] {
            ++returns;
            gameObject().SetActive(false);
        });
    }
    int returns = 0;
};

// Stands in for an audio source: a volume the fade drives.
class FakeSource : public Component, public Animatable {
public:
    // The member initialiser has run before this body, so the exposed float starts at 1. A fade in
    // that did nothing would also end at 1; the halfway case, which expects 0.5, is the one that
    // catches it.
    FakeSource() { ExposeFloat("volume", volume); }
    float volume = 1;
};

// Builds one holder carrying the full set of holder states, with its parts kept as plain pointers
// that the fixture never deletes.
class EffectClipsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        holder = GameObject::Create("AnimEffect");
        renderer = holder->AddComponent<SpriteRenderer>();
        pool = holder->AddComponent<FakePoolReturn>();
        animator = holder->AddComponent<Animator>();
        EffectClips::AddEffectHolderStates(*animator);
    }

    GameObject* holder = nullptr;
    SpriteRenderer* renderer = nullptr;
    FakePoolReturn* pool = nullptr;
    Animator* animator = nullptr;
};

// A one-shot is expected to end by giving its holder back, a loop to run on until something else
// stops it.
struct StateCase {
    const char* state;
    bool oneShot;
};

class EffectHolderState : public EffectClipsTest, public testing::WithParamInterface<StateCase> {};

TEST_P(EffectHolderState, OneShotsGoBackToThePoolOnceAndLoopsStay) {
    animator->Play(GetParam().state);
    // Three seconds, long enough for a one-shot to finish and for a second, unwanted return to
    // show up in the count.
    Frames(180);
    EXPECT_EQ(pool->returns, GetParam().oneShot ? 1 : 0);
    EXPECT_EQ(holder->activeSelf(), !GetParam().oneShot);
    // Without the fx atlas the holder shows nothing rather than a stale picture.
    EXPECT_EQ(renderer->sprite(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(States, EffectHolderState,
                         testing::Values(StateCase{"BombBurn", false}, StateCase{"BlitzH", false}, StateCase{"BlitzV", false},
                                         StateCase{"Selected", false}, StateCase{"Splash", true}, StateCase{"BombBlast", true},
                                         StateCase{"BlitzHExecute", true}, StateCase{"BlitzVExecute", true},
                                         StateCase{"GetStar", true}),
                         [](const testing::TestParamInfo<StateCase>& p) { return std::string(p.param.state); });

// The count rules out clips beyond the list, and the loop rules out a listed one that is missing.
TEST_F(EffectClipsTest, EveryHolderStateIsThere) {
    EXPECT_EQ(animator->clipCount(), int(EffectClips::EffectHolderStates().size()));
    for (const auto& s : EffectClips::EffectHolderStates()) EXPECT_TRUE(animator->HasClip(s)) << s;
}

TEST_F(EffectClipsTest, AReusedHolderDoesNotKeepThePreviousEffectsLook) {
    animator->Play("BombBlast");
    Frames(60);
    ASSERT_FALSE(holder->activeSelf());
    // The blast ends fully transparent, and parking the holder does not undo that. This is the
    // leftover the next effect has to overcome.
    EXPECT_FLOAT_EQ(renderer->color().a, 0);
    holder->SetActive(true);
    animator->Play("Selected");
    // A single frame must be enough to restore size and opacity, or the reused holder would be
    // drawn with the old look.
    Frames(1);
    EXPECT_NEAR(holder->transform().localScale().x, 1, 0.02f);
    EXPECT_FLOAT_EQ(renderer->color().a, 1);
}

// The star gets its one clip directly instead of the holder states, so this checks that the clip
// itself calls the pool, within one second and only once.
TEST_F(EffectClipsTest, TheFinishStarRemovesItselfThroughThePool) {
    auto* star = GameObject::Create("FinishStar");
    star->AddComponent<SpriteRenderer>();
    auto* back = star->AddComponent<FakePoolReturn>();
    auto* starAnimator = star->AddComponent<Animator>();
    starAnimator->AddClip(EffectClips::Get("FinishStarBlast"));
    starAnimator->Play("FinishStarBlast");
    Frames(60);
    EXPECT_EQ(back->returns, 1);
}

// The animation sits on the child while the parent is the one switched off, so the spin has to
// react to its object becoming inactive through the hierarchy.
TEST_F(EffectClipsTest, ThePieceSpinStopsWhenThePieceGoesBack) {
    auto* piece = GameObject::Create("Monster");
    auto* picture = GameObject::Create("Sprite", &piece->transform());
    auto* animation = picture->AddComponent<Animation>();
    EffectClips::AddPieceClips(*animation);
    Frames(5);
    // Adding the clips must not start one of them.
    EXPECT_FALSE(animation->isPlaying());
    animation->Play("MonsterSpin");
    Frames(20);
    EXPECT_NE(picture->transform().localEulerAngles().z, 0);
    piece->SetActive(false);
    // The angle is zeroed by hand while the piece is inactive, so any angle found later can only
    // come from a spin that resumed.
    picture->transform().SetEulerAngles({0, 0, 0});
    piece->SetActive(true);
    Frames(10);
    EXPECT_FLOAT_EQ(picture->transform().localEulerAngles().z, 0);
}

TEST_F(EffectClipsTest, TheLandingBounceEndsAtFullSize) {
    auto* picture = GameObject::Create("Sprite");
    auto* animation = picture->AddComponent<Animation>();
    EffectClips::AddPieceClips(*animation);
    animation->Play("MonsterDoneMoving");
    Frames(5);
    // Early in the bounce the picture is squashed: wider than normal and lower.
    EXPECT_GT(picture->transform().localScale().x, 1);
    EXPECT_LT(picture->transform().localScale().y, 1);
    Frames(30);
    // An exact comparison, because a small error left in the scale would stay with the piece after
    // the clip has stopped.
    EXPECT_EQ(picture->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(animation->isPlaying());
}

// The parameter is the clip's name, used both to add the entrance and to play it.
class EntranceTest : public EngineTest, public testing::WithParamInterface<const char*> {};

// A banner waits folded away, pops in when asked, stays full size while it is read.
TEST_P(EntranceTest, WaitsFoldedAwayUntilPlayedThenShowsAtFullSize) {
    auto* banner = GameObject::Create("Banner");
    auto* animation = banner->AddComponent<Animation>();
    ASSERT_TRUE(EffectClips::AddEntrance(*animation, GetParam()));
    Frames(30);
    EXPECT_FALSE(animation->isPlaying());
    // Adding the entrance must shrink the banner by itself, without playing, or it would be
    // visible before its time.
    EXPECT_LT(banner->transform().localScale().x, 0.5f);
    animation->Play(GetParam());
    // That is 0.4 seconds, by which time the banner has grown in and is holding its size.
    Frames(24);
    EXPECT_NEAR(banner->transform().localScale().x, 1, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Clips, EntranceTest, testing::Values("Appear", "LevelStarAppear", "CanvasScaleUp"));

struct MotionCase {
    const char* clip;
    bool reduced;
};

class EntranceMotion : public EngineTest, public testing::WithParamInterface<MotionCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The prefs folder is switched before the setting is changed, so whatever the change saves
        // goes to the temporary folder.
        folder = UseFreshPrefsFolder("entrance");
        GameSettings::SetReducedMotion(GetParam().reduced);
    }
    // The folder goes last, after the engine is down, so nothing still running can miss it or
    // write it anew.
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

// With reduced motion an entrance is at full size from its first frame to its last, where a
// banner that goes away is gone at once; with full motion it grows in as it always has. Either
// way it waits folded away, and lasts as long.
TEST_P(EntranceMotion, GrowsInOnlyWithFullMotion) {
    // Counts the frames on which the clip is still playing at a size other than 1, which is what
    // separates full motion from reduced.
    const MotionCase& c = GetParam();
    auto* banner = GameObject::Create("Banner");
    auto* animation = banner->AddComponent<Animation>();
    ASSERT_TRUE(EffectClips::AddEntrance(*animation, c.clip));
    Frames(2);
    EXPECT_LT(banner->transform().localScale().x, 0.5f);
    animation->Play(c.clip);
    int frames = 0, inBetween = 0;
    // The cap of 600 frames keeps a clip that never stops from hanging the test; the length check
    // below then fails instead.
    for (; animation->isPlaying() && frames < 600; ++frames) {
        Frames(1);
        const float scale = banner->transform().localScale().x;
        // Playing is asked again after the frame, because the frame that ends the clip may already
        // have set its final size. For "Appear" that is 0, which must not count as a step in
        // between.
        if (animation->isPlaying() && scale != 1) ++inBetween;
    }
    const float length = EffectClips::Get(c.clip)->length;
    // The length is in seconds, so a clip of 1.5 seconds should take about 90 frames; two frames
    // either way allow for where the start and end fall.
    EXPECT_NEAR(frames, length * 60, 2);
    if (c.reduced) {
        EXPECT_EQ(inBetween, 0) << "no frame of the entrance changes its size";
    } else {
        EXPECT_GT(inBetween, 5);
    }
    // "Appear" also takes its banner away again, ending at 0, while the other two leave theirs
    // standing at full size.
    EXPECT_EQ(banner->transform().localScale().x, std::string(c.clip) == "Appear" ? 0 : 1);
}

// Each clip occurs twice, so the suffix is needed to keep the test names unique, as in
// AppearReduced and AppearFull.
INSTANTIATE_TEST_SUITE_P(Clips, EntranceMotion,
                         testing::Values(MotionCase{"Appear", true}, MotionCase{"LevelStarAppear", true},
                                         MotionCase{"CanvasScaleUp", true}, MotionCase{"Appear", false},
                                         MotionCase{"LevelStarAppear", false}, MotionCase{"CanvasScaleUp", false}),
                         [](const auto& p) { return std::string(p.param.clip) + (p.param.reduced ? "Reduced" : "Full"); });

TEST_F(EffectClipsTest, TheBannerIsGoneBeforePlayStarts) {
    auto* banner = GameObject::Create("ObjectiveBanner");
    auto* animation = banner->AddComponent<Animation>();
    EffectClips::AddEntrance(*animation, "Appear");
    animation->Play("Appear");
    // It plays three seconds before the first move.
    Frames(180);
    EXPECT_FALSE(animation->isPlaying());
    // Exactly zero, since even a sliver of the banner would still be on screen when play begins.
    EXPECT_EQ(banner->transform().localScale().x, 0);
}

// The sign of the speed gives the direction, and its size is the share of the one-second ramp
// covered per second.
struct FadeCase {
    const char* label;
    float speed;
    int frames;
    float volume;
    bool playing;
};

class MusicFade : public EngineTest, public testing::WithParamInterface<FadeCase> {};

// The music objects play the ramp forwards from its start to fade in and backwards from its end
// to fade out.
TEST_P(MusicFade, RampsTheVolume) {
    const FadeCase& c = GetParam();
    auto* music = GameObject::Create("Audio-MenuMusic");
    auto* source = music->AddComponent<FakeSource>();
    auto* animation = music->AddComponent<Animation>();
    animation->AddClip(EffectClips::MusicFade());
    animation->SetDefaultClip(EffectClips::MUSIC_FADE);
    // Leaves the start to the explicit Play() below, after time and speed have been set.
    animation->playAutomatically = false;
    AnimationState* state = (*animation)[animation->defaultClip()];
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->length(), 1);
    // A ramp played backwards has to begin at its end; from 0 it would have nothing left to play.
    // With speed -1 it starts at 1, and after 30 frames, half a second, it stands at 0.5, which is
    // also the expected volume.
    state->time = c.speed < 0 ? state->length() : 0;
    state->speed = c.speed;
    animation->Play();
    Frames(c.frames);
    EXPECT_NEAR(source->volume, c.volume, 1e-3f) << c.label;
    EXPECT_EQ(animation->isPlaying(), c.playing) << c.label;
}

// The finished cases run a few frames over: at half speed the ramp takes 120 frames and the case
// runs 125, at full speed 60 and 65. The volume must then hold at its end value with the animation
// stopped.
INSTANTIATE_TEST_SUITE_P(Fades, MusicFade,
                         testing::Values(FadeCase{"in at half speed, halfway", 0.5f, 60, 0.5f, true},
                                         FadeCase{"in at half speed, done", 0.5f, 125, 1, false},
                                         FadeCase{"in at full speed, done", 1, 65, 1, false},
                                         FadeCase{"out, halfway", -1, 30, 0.5f, true}, FadeCase{"out, done", -1, 65, 0, false}),
                         [](const testing::TestParamInfo<FadeCase>& p) {
                             // GoogleTest names may not hold spaces or commas, so "out, done"
                             // becomes "out__done". The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string name = p.param.label;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Ties the clips to the art in both directions: no clip may name a missing frame, and no drawn
// frame may be left out of its clip.
TEST(EffectClipsArt, EveryFrameTheClipsShowIsInTheFxAtlas) {
    SpriteAtlas::Clear();
    ASSERT_TRUE(SpriteAtlas::Load("fx"));
    // The finish star is not among the holder states, so its clip is added to the list by hand.
    Log::Clear();
    std::vector<std::string> names = EffectClips::EffectHolderStates();
    names.push_back("FinishStarBlast");
    for (const auto& name : names) {
        auto clip = EffectClips::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        ASSERT_FALSE(clip->spriteTracks.empty()) << name;
        for (const auto& key : clip->spriteTracks[0].keys) EXPECT_NE(SpriteAtlas::Find(key.sprite), nullptr) << key.sprite;
        // The last frame is shown before the clip ends, not cut off.
        EXPECT_LT(clip->spriteTracks[0].keys.back().time, clip->length) << name;
    }
    // And the one after the last is not: the clips show every frame the art has.
    for (const auto& name : names) {
        // The key count serves as the next frame's index, which relies on one key per frame and
        // numbering from 0. With 8 keys for Splash, fx_Splash_8 must not exist.
        auto frames = EffectClips::Get(name)->spriteTracks[0].keys.size();
        EXPECT_EQ(SpriteAtlas::Find("fx_" + name + "_" + std::to_string(frames)), nullptr) << name;
    }
    // Leaves no atlas behind for tests that expect sprites to be missing.
    SpriteAtlas::Clear();
}

TEST(EffectClipsLookup, AnUnknownClipIsNullWithALogLine) {
    // Clearing first makes sure the line found comes from this lookup.
    Log::Clear();
    EXPECT_EQ(EffectClips::Get("NoSuchClip"), nullptr);
    EXPECT_TRUE(Log::Contains("No game clip named \"NoSuchClip\""));
    // A known name must still resolve, so a lookup that returned null for everything would not
    // pass.
    EXPECT_NE(EffectClips::Get("Appear"), nullptr);
}
}
