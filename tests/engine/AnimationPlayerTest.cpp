/*
 * Plays clips on live objects, frame by frame, and checks the poses, events and log lines that
 * result. Most tests build a clip with Slide, add it to an Animation or Animator, play it, step
 * the engine with Frames and then read the object's position. Events reach either a handler
 * registered on the player or an operation that a component exposes by name. Frames are 1/60 s
 * long, so the expected numbers follow from frame counts.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animatable.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "support/EngineTest.h"

namespace {
using Property = AnimationClip::Property;
using Wrap = AnimationClip::Wrap;

// A clip of one second moving x from 0 to 6, with events where asked.
std::shared_ptr<AnimationClip> Slide(std::string name, Wrap wrap = Wrap::Once, std::vector<std::pair<float, std::string>> events = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = 1;
    clip->wrap = wrap;
    // Six units in one second make 0.1 per frame: 15 frames reach 1.5, 30 reach 3 and 60 reach the
    // end.
    clip->AddTrack(Property::Position).Add(0, Vector3(0, 0, 0)).Add(1, Vector3(6, 0, 0));
    for (auto& [t, op] : events) clip->AddEvent(t, op);
    return clip;
}

// Counts the operations clip events call on its object.
class Recorder : public Component, public Animatable {
public:
    Recorder() {
        // The entry carries the frame number, as in "Ping@42"; the test of the firing frame cuts
        // off the first five characters to read it.
        ExposeOperation("Ping", [this] { calls.push_back("Ping@" + std::to_string(Time::frameCount())); });
        // Deactivates the object from inside its own clip's event, while the player is still at
        // work on that clip.
        ExposeOperation("Park", [this] { gameObject().SetActive(false); });
        // Tracks write to these members by name. They are declared below but already initialised
        // when the constructor body runs.
        ExposeFloat("volume", volume);
        ExposeColor("color", tint);
    }
    std::vector<std::string> calls;
    float volume = 0;
    Color tint = Color::white();
};

// Gives each test one object with a Recorder and an Animation. The fixture keeps plain pointers
// and deletes none of them.
class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = GameObject::Create("Piece");
        recorder = object->AddComponent<Recorder>();
        animation = object->AddComponent<Animation>();
        // Turned off so that a clip starts only when a test plays it, which keeps the frame counts
        // exact.
        animation->playAutomatically = false;
    }
    float X() const { return object->transform().localPosition().x; }

    GameObject* object = nullptr;
    Recorder* recorder = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, SamplesBetweenKeyframesAndStopsAtTheEnd) {
    animation->AddClip(Slide("Move"));
    ASSERT_TRUE(animation->Play("Move"));
    Frames(15);
    EXPECT_NEAR(X(), 1.5f, 1e-3f);
    EXPECT_TRUE(animation->isPlaying());
    // 65 frames in all, past the clip's 60, so the pose must rest exactly on the last key.
    Frames(50);
    EXPECT_FLOAT_EQ(X(), 6);
    EXPECT_FALSE(animation->isPlaying());
    // It rewound: playing again starts over.
    animation->Play("Move");
    Frames(30);
    EXPECT_NEAR(X(), 3, 1e-3f);
}

TEST_F(AnimationTest, PlaysBackwardsFromTheEnd) {
    animation->AddClip(Slide("Move"));
    AnimationState* state = (*animation)["Move"];
    ASSERT_NE(state, nullptr);
    // Time and speed are set before Play, which must keep them: a start at 0 would leave nothing
    // to play backwards.
    state->time = state->length();
    state->speed = -1;
    animation->Play("Move");
    Frames(1);
    EXPECT_NEAR(X(), 6 - 0.1f, 1e-3f);
    // 45 frames back from 1 s leave 0.25 s, so x is 1.5.
    Frames(44);
    EXPECT_NEAR(X(), 1.5f, 1e-3f);
    Frames(20);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, TheDefaultClipIsTheFirstAddedUnlessSet) {
    animation->AddClip(Slide("A"));
    animation->AddClip(Slide("B"));
    EXPECT_EQ(animation->defaultClip(), "A");
    animation->SetDefaultClip("B");
    EXPECT_TRUE(animation->Play());
    EXPECT_TRUE(animation->IsPlaying("B"));
    // A failed Play returns false, logs the name and leaves the current clip running.
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_TRUE(Log::Contains("No clip \"Missing\" on Piece"));
    EXPECT_TRUE(animation->IsPlaying("B"));
}

TEST_F(AnimationTest, PlaysItsDefaultClipAutomaticallyWhenAsked) {
    auto* other = GameObject::Create("Auto");
    auto* auto_ = other->AddComponent<Animation>();
    auto_->AddClip(Slide("Move"));
    Frames(30);
    // The tolerance is one and a half frames of movement, since the automatic start may come a
    // frame later than a call to Play would.
    EXPECT_NEAR(other->transform().localPosition().x, 3, 0.15f);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, LoopingWrapsTimeAndKeepsPlaying) {
    animation->AddClip(Slide("Loop", Wrap::Loop));
    animation->Play("Loop");
    Frames(90);
    EXPECT_NEAR(X(), 3, 1e-2f);
    EXPECT_TRUE(animation->isPlaying());
    // After 90 frames, or 1.5 s, the state's own time has wrapped to 0.5; it does not keep
    // growing.
    EXPECT_NEAR((*animation)["Loop"]->time, 0.5f, 1e-3f);
}

TEST_F(AnimationTest, ClampForeverHoldsTheLastPoseAndPlaysOn) {
    animation->AddClip(Slide("Hold", Wrap::ClampForever));
    animation->Play("Hold");
    Frames(90);
    EXPECT_FLOAT_EQ(X(), 6);
    // Unlike a clip played once, this one still counts as playing after its end.
    EXPECT_TRUE(animation->isPlaying());
}

struct EventCase {
    const char* label;
    Wrap wrap;
    float eventTime;
    int frames;
    int expectedCalls;
};

class ClipEventTest : public AnimationTest, public testing::WithParamInterface<EventCase> {};

// Only the number of calls is compared here; the frame on which an event fires has its own test
// below.
TEST_P(ClipEventTest, FiresOnceEachTimeItIsCrossed) {
    const EventCase& c = GetParam();
    animation->AddClip(Slide("Fx", c.wrap, {{c.eventTime, "Ping"}}));
    animation->Play("Fx");
    Frames(c.frames);
    EXPECT_EQ(int(recorder->calls.size()), c.expectedCalls) << c.label;
}

// Looped, 160 frames are about 2.67 s and cross 0.5 s at 0.5, 1.5 and 2.5. An event at 0 fires at
// 0, 1 and 2 s within 150 frames. For a clip played once, events exactly at the start or end must
// still fire, and fire once.
INSTANTIATE_TEST_SUITE_P(
    Wraps, ClipEventTest,
    testing::Values(EventCase{"once, before the event", Wrap::Once, 0.5f, 20, 0}, EventCase{"once, past it", Wrap::Once, 0.5f, 40, 1},
                    EventCase{"once, long after", Wrap::Once, 0.5f, 200, 1}, EventCase{"once, at the start", Wrap::Once, 0, 200, 1},
                    EventCase{"once, at the end", Wrap::Once, 1, 200, 1}, EventCase{"loop, three crossings", Wrap::Loop, 0.5f, 160, 3},
                    EventCase{"loop, at the start of each loop", Wrap::Loop, 0, 150, 3},
                    EventCase{"clamp, never again", Wrap::ClampForever, 0.5f, 200, 1}),
    [](const testing::TestParamInfo<EventCase>& p) {
        std::string name = p.param.label;
        // Test names cannot hold the spaces and commas of the labels. The cast is needed because
        // isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(AnimationTest, AnEventFiresOnTheFrameThatCrossesIt) {
    animation->AddClip(Slide("Fx", Wrap::Once, {{0.25f, "Ping"}}));
    // The frame counter does not start at zero here, so the firing frame is measured from this
    // value.
    auto start = Time::frameCount();
    animation->Play("Fx");
    Frames(30);
    ASSERT_EQ(recorder->calls.size(), 1u);
    // 0.25 s is crossed on the 15th frame of 1/60 s, give or take rounding.
    auto frame = std::stoll(recorder->calls[0].substr(5)) - start;
    EXPECT_GE(frame, 15);
    EXPECT_LE(frame, 16);
}

TEST_F(AnimationTest, EventsFireBackwardsToo) {
    animation->AddClip(Slide("Fx", Wrap::Once, {{0.5f, "Ping"}, {1, "Ping"}}));
    AnimationState* s = (*animation)["Fx"];
    s->time = 1;
    s->speed = -1;
    animation->Play("Fx");
    Frames(120);
    // Playback begins exactly on the event at 1 s, and that one counts as crossed too.
    EXPECT_EQ(recorder->calls.size(), 2u);
}

TEST_F(AnimationTest, AHandlerRegisteredOnThePlayerComesBeforeTheObjectsOperation) {
    int handled = 0;
    animation->OnEvent("Ping", [&] { ++handled; });
    animation->AddClip(Slide("Fx", Wrap::Once, {{0.5f, "Ping"}}));
    animation->Play("Fx");
    Frames(70);
    EXPECT_EQ(handled, 1);
    // The handler takes the event over: the object's operation of the same name is not called as
    // well.
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(AnimationTest, AnEventThatParksTheObjectStopsTheClipThere) {
    animation->AddClip(Slide("Fx", Wrap::Once, {{0.5f, "Park"}, {0.75f, "Ping"}}));
    animation->Play("Fx");
    // Park falls near frame 30 and Ping would fall near frame 45, so the clip must stop between
    // them.
    Frames(40);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FALSE(animation->isPlaying());
    // Activating the object again must not resume the clip: 40 more frames would otherwise carry
    // it past Ping.
    object->SetActive(true);
    Frames(40);
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(AnimationTest, AnEventNobodyHandlesIsLoggedOnce) {
    animation->AddClip(Slide("Fx", Wrap::Loop, {{0.5f, "NobodyKnowsThis"}}));
    animation->Play("Fx");
    // 200 frames cross the event three times, at 0.5, 1.5 and 2.5 s, yet one line is expected.
    Frames(200);
    int lines = 0;
    for (const auto& line : Log::Lines()) lines += line.text.find("NobodyKnowsThis") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(AnimationTest, DeactivatingStopsAndTimeScaleZeroFreezes) {
    animation->AddClip(Slide("Move"));
    animation->Play("Move");
    Frames(30);
    // With time stopped, 30 more frames leave x at the 3 it had reached. The scale goes back to 1
    // before the object is deactivated, so the stop comes from the deactivation.
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(X(), 3, 1e-3f);
    Time::SetTimeScale(1);
    object->SetActive(false);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, APlayingClipKeepsTheFrameRedrawingUntilItHoldsStill) {
    // Counted as frames presented, whichever tests ran before and installed the drawing phase.
    Renderer::InstallDrawPhase();
    animation->AddClip(Slide("Move", Wrap::ClampForever));
    animation->Play("Move");
    // One frame passes before counting starts, so the first drawing of the scene is not mistaken
    // for the clip's.
    Frames(1);
    for (int i = 0; i < 30; ++i) {
        const long before = Renderer::framesPresented();
        Frames(1);
        ASSERT_EQ(Renderer::framesPresented(), before + 1) << "frame " << i;
    }
    // Held at its last pose it still plays, and draws nothing new.
    Frames(60);
    ASSERT_TRUE(animation->isPlaying());
    const long held = Renderer::framesPresented();
    Frames(30);
    EXPECT_EQ(Renderer::framesPresented(), held);
}

TEST_F(AnimationTest, DrivesColourAlphaAndNamedFloats) {
    auto* child = GameObject::Create("Glow", &object->transform());
    auto* sprite = child->AddComponent<SpriteRenderer>();
    auto* label = GameObject::Create("Label", &object->transform())->AddComponent<TextMesh>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Look";
    clip->length = 1;
    // Track paths are relative to the animated object: "Glow" names its child, and an empty or
    // omitted path means the object itself.
    clip->AddTrack(Property::Color, "Glow").Add(0, Color(0, 0, 0, 1)).Add(1, Color(1, 0.5f, 0, 1));
    clip->AddTrack(Property::Alpha, "Label").Add(0, 1.0f).Add(1, 0.0f);
    clip->AddTrack(Property::Float, "", "volume").Add(0, 0.0f).Add(1, 1.0f);
    clip->AddTrack(Property::Scale).Add(0, Vector3(1, 1, 1)).Add(1, Vector3(2, 3, 1));
    // The angles are interpolated as numbers, giving 180 halfway. Interpolating orientations would
    // give no turn, because 0 and 360 degrees are the same one.
    clip->AddTrack(Property::Rotation, "Glow").Add(0, Vector3(0, 0, 0)).Add(1, Vector3(0, 0, 360));
    animation->AddClip(clip);
    animation->Play("Look");
    Frames(30);
    EXPECT_NEAR(sprite->color().r, 0.5f, 1e-3f);
    EXPECT_NEAR(sprite->color().g, 0.25f, 1e-3f);
    EXPECT_NEAR(label->color().a, 0.5f, 1e-3f);
    // An alpha track changes alpha alone, so the label's red stays at 1.
    EXPECT_FLOAT_EQ(label->color().r, 1);
    EXPECT_NEAR(recorder->volume, 0.5f, 1e-3f);
    EXPECT_NEAR(object->transform().localScale().y, 2, 1e-3f);
    EXPECT_NEAR(child->transform().localEulerAngles().z, 180, 0.1f);
}

TEST_F(AnimationTest, AnExposedColourIsDrivenInsteadOfTheMesh) {
    auto* mesh = object->AddComponent<TextMesh>();
    mesh->SetColor(Color(0, 0, 1, 1));
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Tint";
    clip->length = 1;
    // Both keys are the same red, so the check does not depend on how far the clip has run.
    clip->AddTrack(Property::Color).Add(0, Color(1, 0, 0, 1)).Add(1, Color(1, 0, 0, 1));
    animation->AddClip(clip);
    animation->Play("Tint");
    Frames(5);
    // Recorder exposes "color", and that name takes the track before the TextMesh on the same
    // object does.
    EXPECT_EQ(recorder->tint, Color(1, 0, 0, 1));
    EXPECT_EQ(mesh->color(), Color(0, 0, 1, 1));
}

TEST_F(AnimationTest, MissingTargetsAreSkippedWithALogLine) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Broken";
    clip->length = 1;
    clip->AddTrack(Property::Position, "No/Such/Child").Add(0, Vector3(1, 1, 1));
    clip->AddTrack(Property::Float, "", "pitch").Add(0, 2.0f);
    // The one track with a valid target, placed among broken ones to show that a missing child,
    // float or sprite does not stop the rest.
    clip->AddTrack(Property::Position).Add(0, Vector3(0, 0, 0)).Add(1, Vector3(6, 0, 0));
    clip->AddSpriteFrames("fx_Broken_", 2, 0.5f);
    animation->AddClip(clip);
    animation->Play("Broken");
    Frames(30);
    EXPECT_NEAR(X(), 3, 1e-3f);
    EXPECT_TRUE(Log::Contains("Clip \"Broken\" on Piece: no child \"No/Such/Child\""));
    EXPECT_TRUE(Log::Contains("Clip \"Broken\": Piece has no float \"pitch\""));
    EXPECT_TRUE(Log::Contains("Clip \"Broken\": Piece has no SpriteRenderer or Image"));
}

class AnimatorTest : public EngineTest {};

TEST_F(AnimatorTest, PlaysAStateFromItsStartEachTime) {
    auto* object = GameObject::Create("Holder");
    auto* animator = object->AddComponent<Animator>();
    animator->AddClip(Slide("Splash"));
    animator->AddClip(Slide("GetStar"));
    animator->Play("Splash");
    Frames(30);
    // Playing the current state again restarts it: 15 more frames give 1.5, where carrying on from
    // 30 would give 4.5.
    animator->Play("Splash");
    EXPECT_EQ(animator->currentState(), "Splash");
    Frames(15);
    EXPECT_NEAR(object->transform().localPosition().x, 1.5f, 1e-3f);
    animator->Play("GetStar");
    EXPECT_FALSE(animator->IsPlaying("Splash"));
    EXPECT_TRUE(animator->IsPlaying("GetStar"));
}

TEST_F(AnimatorTest, AStatePlayedWhileInactiveRunsOnceActivated) {
    auto* object = GameObject::Create("Holder");
    auto* animator = object->AddComponent<Animator>();
    animator->AddClip(Slide("Selected", Wrap::Loop));
    object->SetActive(false);
    // The request is kept while the object is inactive. No time passes for it until activation, so
    // 30 frames after that give 3, counted from the clip's start.
    animator->Play("Selected");
    Frames(30);
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 0);
    object->SetActive(true);
    Frames(30);
    EXPECT_NEAR(object->transform().localPosition().x, 3, 1e-3f);
}

TEST_F(AnimatorTest, FallsBackToTheObjectsAnimationForStatesItLacks) {
    auto* object = GameObject::Create("Star");
    auto* animation = object->AddComponent<Animation>();
    animation->playAutomatically = false;
    animation->AddClip(Slide("FinishStarBlast"));
    auto* animator = object->AddComponent<Animator>();
    // The animator has no clips of its own, so the name is looked up on the Animation beside it. A
    // name that neither knows is logged with the object's name.
    animator->Play("FinishStarBlast");
    EXPECT_TRUE(animation->IsPlaying("FinishStarBlast"));
    animator->Play("Nothing");
    EXPECT_TRUE(Log::Contains("No state \"Nothing\" on the animator of Star"));
}
}
