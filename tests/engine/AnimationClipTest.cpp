/*
 * Checks animation clips as plain data, with no object or player: sampling of value tracks, choice
 * of sprite frame by time, and the order in which events are kept. A track is sampled by time
 * alone, so the tests need no frames to pass.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"

namespace {
struct SampleCase {
    float time;
    float expected;
};

class TrackSample : public testing::TestWithParam<SampleCase> {};

TEST_P(TrackSample, IsLinearBetweenKeysAndHeldOutside) {
    AnimationClip clip;
    // Added out of order on purpose: keys sort themselves by time.
    clip.AddTrack(AnimationClip::Property::Float, "", "volume").Add(3.0f, -10.0f).Add(0.0f, 0.0f).Add(1.0f, 10.0f);
    EXPECT_NEAR(clip.tracks[0].Sample(GetParam().time)[0], GetParam().expected, 1e-5f);
}

// Time 2 lies midway between 10 at 1 s and -10 at 3 s, which gives 0. Times -1 and 9 fall outside
// the keys and take the nearest end's value.
INSTANTIATE_TEST_SUITE_P(Keys, TrackSample,
                         testing::Values(SampleCase{-1, 0}, SampleCase{0, 0}, SampleCase{0.25f, 2.5f}, SampleCase{1, 10},
                                         SampleCase{2, 0}, SampleCase{2.5f, -5}, SampleCase{3, -10}, SampleCase{9, -10}));

TEST(TrackSample, InterpolatesEveryChannelOfAColour) {
    AnimationClip clip;
    auto& t = clip.AddTrack(AnimationClip::Property::Color).Add(0, Color(1, 0, 0, 0)).Add(2, Color(0, 1, 0.5f, 1));
    // 0.5 s is a quarter of the way to the key at 2 s, so red falls from 1 to 0.75 and blue rises
    // to a quarter of 0.5.
    auto v = t.Sample(0.5f);
    EXPECT_FLOAT_EQ(v[0], 0.75f);
    EXPECT_FLOAT_EQ(v[1], 0.25f);
    EXPECT_FLOAT_EQ(v[2], 0.125f);
    EXPECT_FLOAT_EQ(v[3], 0.25f);
}

struct FrameCase {
    float time;
    int key;
};

class SpriteFrames : public testing::TestWithParam<FrameCase> {};

TEST_P(SpriteFrames, EachFrameShowsUntilTheNext) {
    AnimationClip clip;
    auto& t = clip.AddSpriteFrames("fx_Splash_", 3, 0.1f, 0.2f);
    EXPECT_EQ(t.KeyAt(GetParam().time), GetParam().key);
}

// Time 0 already gives key 0, key 1 takes over between 0.29 and 0.31, and the last key stays from
// then on.
INSTANTIATE_TEST_SUITE_P(Times, SpriteFrames,
                         testing::Values(FrameCase{0, 0}, FrameCase{0.2f, 0}, FrameCase{0.29f, 0}, FrameCase{0.31f, 1},
                                         FrameCase{0.45f, 2}, FrameCase{5, 2}));

TEST(SpriteFrames, AreNamedByPrefixAndIndex) {
    AnimationClip clip;
    auto& t = clip.AddSpriteFrames("fx_GetStar_", 2, 0.05f);
    ASSERT_EQ(t.keys.size(), 2u);
    EXPECT_EQ(t.keys[0].sprite, "fx_GetStar_0");
    EXPECT_EQ(t.keys[1].sprite, "fx_GetStar_1");
    // A track without keys answers -1, which a caller must not use as an index.
    EXPECT_EQ(AnimationClip::SpriteTrack{}.KeyAt(1), -1);
}

TEST(ClipEvents, StayOrderedByTime) {
    AnimationClip clip;
    clip.AddEvent(0.5f, "B");
    clip.AddEvent(0.1f, "A");
    clip.AddEvent(0.9f, "C");
    ASSERT_EQ(clip.events.size(), 3u);
    EXPECT_EQ(clip.events[0].operation, "A");
    EXPECT_EQ(clip.events[2].operation, "C");
}
}
