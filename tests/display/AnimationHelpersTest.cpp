/*
 * Tests two small helpers that sit beside animation players. One takes the colour a clip animates
 * and passes it to a text mesh; the other stops an object's players and can remove the object
 * shortly afterwards. The adapter is tested with and without a mesh, the disabler with each mix of
 * Animator and Animation. Timing matters throughout: components start on the first frame, and a
 * frame lasts 1/60 s.
 */
#include <gtest/gtest.h>

#include <memory>

#include "display/DisableAnimator.h"
#include "display/MeshAnimationAdapter.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/render/TextMesh.h"
#include "support/EngineTest.h"

namespace {
using Property = AnimationClip::Property;

// The clip has no tracks or events; a test that needs them adds them before handing the clip to a
// player.
std::shared_ptr<AnimationClip> Clip(const char* name, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    return clip;
}

class MeshAnimationAdapterTest : public EngineTest {};

TEST_F(MeshAnimationAdapterTest, StartsFromTheMeshColourAndCarriesTheClipsColourIntoIt) {
    auto* label = GameObject::Create("ScoreLabel");
    auto* mesh = label->AddComponent<TextMesh>();
    mesh->SetColor(Color(0, 0, 1, 1));
    auto* adapter = label->AddComponent<MeshAnimationAdapter>();
    // Until its first frame the adapter still holds its default white; only then does it pick up
    // the mesh's blue.
    EXPECT_EQ(adapter->color, Color::white());
    Frames(1);
    EXPECT_EQ(adapter->color, Color(0, 0, 1, 1));
    EXPECT_EQ(mesh->color(), Color(0, 0, 1, 1));

    auto clip = Clip("Blink", 1);
    clip->AddTrack(Property::Color).Add(0, Color(1, 0, 0, 1)).Add(1, Color(1, 0, 0, 0));
    auto* animation = label->AddComponent<Animation>();
    animation->AddClip(clip);
    Frames(31);
    // The adapter, not the mesh, takes the clip, and passes it on a frame later.
    EXPECT_NEAR(adapter->color.a, 1 - 31.0f / 60, 1e-3f);
    // Alpha falls from 1 to 0 over one second. After 31 frames the adapter is at about 0.483,
    // while the mesh still shows the value of frame 30, 0.5.
    EXPECT_NEAR(mesh->color().a, 1 - 30.0f / 60, 1e-3f);
    EXPECT_EQ(mesh->color().r, 1);
}

TEST_F(MeshAnimationAdapterTest, WithoutATextMeshDoesNothing) {
    auto* object = GameObject::Create("Plain");
    auto* adapter = object->AddComponent<MeshAnimationAdapter>();
    Frames(1);
    adapter->color = Color(0.2f, 0.3f, 0.4f, 1);
    // Updates once by hand and then through the frames, so both ways run with no mesh to write to.
    adapter->DoUpdate();
    Frames(2);
    EXPECT_EQ(adapter->color, Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(object->GetComponent<TextMesh>(), nullptr);
}

// The two flags choose which players Make adds; the label becomes the test's name suffix.
struct PlayersCase {
    const char* label;
    bool animator;
    bool animation;
};

class DisableAnimatorTest : public EngineTest, public testing::WithParamInterface<PlayersCase> {
protected:
    // The clips last 10 s, far longer than the tests run, so a player that stops was stopped by
    // the helper and not by the end of its clip.
    GameObject* Make() {
        auto* object = GameObject::Create("Effect");
        if (GetParam().animator) {
            auto* a = object->AddComponent<Animator>();
            a->AddClip(Clip("Spin", 10));
            a->Play("Spin");
        }
        if (GetParam().animation) {
            auto* a = object->AddComponent<Animation>();
            a->AddClip(Clip("Glow", 10));
        }
        object->AddComponent<DisableAnimator>();
        return object;
    }
};

TEST_P(DisableAnimatorTest, SuicideRemovesTheObjectAfterATenthOfASecond) {
    // Held through a Ref because the test must ask about the object after it has been destroyed.
    Ref<GameObject> object = Make();
    Frames(1);
    object->GetComponent<DisableAnimator>()->Suicide();
    if (auto* a = object->GetComponent<Animator>()) {
        EXPECT_FALSE(a->enabled());
    }
    if (auto* a = object->GetComponent<Animation>()) {
        EXPECT_FALSE(a->enabled());
    }
    // Five frames are about 0.083 s, short of the 0.1 s delay; three more make about 0.133 s, past
    // it.
    Frames(5);
    EXPECT_TRUE(object);
    Frames(3);
    EXPECT_FALSE(object);
}

TEST_P(DisableAnimatorTest, DisablingBeforeStartStillReachesThePlayers) {
    GameObject* object = Make();
    // Called before any frame has run, so the helper cannot count on what its start would have set
    // up.
    object->GetComponent<DisableAnimator>()->disableAnimator();
    Frames(2);
    if (auto* a = object->GetComponent<Animator>()) {
        EXPECT_FALSE(a->isActiveAndEnabled() || a->isPlaying());
    }
    if (auto* a = object->GetComponent<Animation>()) {
        EXPECT_FALSE(a->isActiveAndEnabled() || a->isPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Players, DisableAnimatorTest,
                         testing::Values(PlayersCase{"Neither", false, false}, PlayersCase{"AnimatorOnly", true, false},
                                         PlayersCase{"AnimationOnly", false, true}, PlayersCase{"Both", true, true}),
                         [](const testing::TestParamInfo<PlayersCase>& p) { return std::string(p.param.label); });

class DisableAnimatorByName : public EngineTest {};

TEST_F(DisableAnimatorByName, AClipEventRemovesTheObject) {
    Ref<GameObject> object = GameObject::Create("Burst");
    auto clip = Clip("Burst", 0.2f);
    // The event names its method by string, so renaming Suicide would break clips without a
    // compile error.
    clip->AddEvent(0.2f, "Suicide");
    auto* animation = object->AddComponent<Animation>();
    animation->AddClip(clip);
    object->AddComponent<DisableAnimator>();
    // The event fires at 0.2 s, about frame 12, and removal follows 0.1 s later, about frame 18.
    // Frame 14 lies between them: the player is off but the object is still there. Frame 22 is
    // past both.
    Frames(14);
    EXPECT_TRUE(object);
    EXPECT_FALSE(animation->enabled());
    Frames(8);
    EXPECT_FALSE(object);
}
}
