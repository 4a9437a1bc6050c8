/*
 * Checks that a picture named after an effect gets an animator that plays its clip, and starts it
 * again after a pause once it has ended. Names without a clip must get no animator and an empty
 * clip name.
 */
#include <gtest/gtest.h>

#include "scenes/ShowcaseClipPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

namespace {
class ShowcaseClipPlayerTest : public EngineTest {};

TEST_F(ShowcaseClipPlayerTest, AOneShotEffectPlaysAgainAfterItEnds) {
    auto* picture = GameObject::Create("fx_Splash_0");
    picture->AddComponent<Image>();
    ShowcaseClipPlayer::AttachFor(*picture, "fx_Splash_0");
    auto* animator = picture->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    Frames(2);
    EXPECT_TRUE(animator->IsPlaying("Splash"));
    // By now the clip has ended and the player is in its pause; the 40 frames after this outlast
    // the pause, so the clip must be running again.
    Frames(30);
    EXPECT_FALSE(animator->isPlaying());
    Frames(40);
    EXPECT_TRUE(animator->IsPlaying("Splash"));
    // Its end reaches the player instead of a missing pool.
    EXPECT_FALSE(Log::Contains("No operation"));
}

TEST_F(ShowcaseClipPlayerTest, OnlyPicturesWithAClipGetAPlayer) {
    auto* later = GameObject::Create("fx_Splash_1");
    ShowcaseClipPlayer::AttachFor(*later, "fx_Splash_1");
    EXPECT_EQ(later->GetComponent<Animator>(), nullptr);
    EXPECT_EQ(ShowcaseClipPlayer::ClipFor("fx_beam_h"), "");
    EXPECT_EQ(ShowcaseClipPlayer::ClipFor("fx_FinishStarBlast_0"), "FinishStarBlast");
    EXPECT_EQ(ShowcaseClipPlayer::ClipFor("fx_BlitzHExecute_0"), "BlitzHExecute");
}
}
