#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "audio/AudioManager.h"
#include "audio/MusicLoops.h"
#include "audio/SoundBank.h"
#include "audio/SoundEffects.h"

namespace {
float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
}

float LargestStep(const std::vector<float>& s) {
    float step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

// Normalised correlation over the shorter clip: 1 for the same sound.
double Similarity(const std::vector<float>& a, const std::vector<float>& b) {
    std::size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += double(a[i]) * b[i];
        aa += double(a[i]) * a[i];
        bb += double(b[i]) * b[i];
    }
    return ab / std::sqrt(aa * bb);
}

class SoundBankTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        SoundBank::Load();
        SoundBank::WaitUntilReady();
    }
};

TEST_F(SoundBankTest, EveryManagerClipIsMadeAndNamedAsItsField) {
    AudioManager manager;
    SoundBank::AssignTo(manager);
    const std::pair<AudioClipRef AudioManager::*, const char*> fields[] = {
        {&AudioManager::menuMusic, "menuMusic"},       {&AudioManager::gameMusic, "gameMusic"},
        {&AudioManager::sfxButton, "sfxButton"},       {&AudioManager::sfxBomb, "sfxBomb"},
        {&AudioManager::sfxBlast, "sfxBlast"},         {&AudioManager::sfxBlitz, "sfxBlitz"},
        {&AudioManager::sfxConnect, "sfxConnect"},     {&AudioManager::sfxEggCollect, "sfxEggCollect"},
        {&AudioManager::sfxIce, "sfxIce"},             {&AudioManager::sfxReadyGo, "sfxReadyGo"},
        {&AudioManager::sfxNoMoreMove, "sfxNoMoreMove"}, {&AudioManager::sfxPass, "sfxPass"},
        {&AudioManager::sfxVictory, "sfxVictory"},     {&AudioManager::sfxFailed, "sfxFailed"},
    };
    for (const auto& [field, name] : fields) {
        const AudioClipRef& clip = manager.*field;
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_TRUE(clip->isReady()) << name;
        EXPECT_EQ(clip->samples().size(), clip->frames()) << name;
    }
    EXPECT_EQ(SoundBank::Get("sfxNothing"), nullptr);
}

TEST_F(SoundBankTest, EffectsAreShortAudibleUnclippedAndStartAndEndInSilence) {
    for (const auto& effect : SoundEffects::All()) {
        SCOPED_TRACE(effect.name);
        const std::vector<float>& s = SoundBank::Get(effect.name)->samples();
        EXPECT_GT(s.size(), 0u);
        EXPECT_LE(s.size(), std::size_t(2 * AudioClip::SAMPLE_RATE));
        EXPECT_GT(Peak(s), 0.5f);
        EXPECT_LE(Peak(s), 0.75f);
        EXPECT_LT(std::abs(s.front()), 0.02f);
        EXPECT_LT(std::abs(s.back()), 0.02f);
    }
}

TEST_F(SoundBankTest, NoTwoEffectsSoundAlike) {
    const auto& all = SoundEffects::All();
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_LT(Similarity(SoundBank::Get(all[i].name)->samples(), SoundBank::Get(all[j].name)->samples()), 0.5)
                << all[i].name << " and " << all[j].name;
}

TEST_F(SoundBankTest, MusicLoopsLastHalfAMinuteAndJoinWithoutAClick) {
    for (const char* name : {"menuMusic", "gameMusic"}) {
        SCOPED_TRACE(name);
        const std::vector<float>& s = SoundBank::Get(name)->samples();
        EXPECT_GE(float(s.size()) / AudioClip::SAMPLE_RATE, 30.0f);
        EXPECT_GT(Peak(s), 0.3f);
        EXPECT_LT(Peak(s), 0.5f);
        // The jump from the last sample back to the first is no bigger than any step inside.
        EXPECT_LE(std::abs(s.front() - s.back()), LargestStep(s));
        EXPECT_LT(std::abs(s.front() - s.back()), 0.05f);
    }
}

TEST_F(SoundBankTest, MakingTheSoundsAgainGivesTheSameSamples) {
    EXPECT_EQ(SoundEffects::All()[3].Make(), SoundBank::Get(SoundEffects::All()[3].name)->samples());
    EXPECT_EQ(MusicLoops::Menu(), SoundBank::Get("menuMusic")->samples());
}

// Without threads the clips are made a stretch of samples a frame: every sound of the bank, made
// in stretches that end anywhere (inside a note, across the phasors' renormalising, inside the
// levelling), holds the very samples of the same sound made at once.
TEST(SoundBankPieces, EverySoundMadeInSmallStretchesIsTheSoundMadeAtOnce) {
    std::vector<std::pair<std::string, std::function<Synth()>>> scores = {{"menuMusic", MusicLoops::MenuScore},
                                                                           {"gameMusic", MusicLoops::GameScore}};
    for (const auto& effect : SoundEffects::All()) scores.emplace_back(effect.name, [&effect] { return effect.Score(); });
    for (const auto& [name, score] : scores) {
        SCOPED_TRACE(name);
        const std::vector<float> atOnce = score().Take();
        const std::size_t stretches[] = {1, 4095, 65537};
        for (std::size_t samples : stretches) {
            // A sample at a time only for the short effects: the loops are 1.4 million samples each.
            if (samples == 1 && atOnce.size() > 100000) continue;
            SCOPED_TRACE(samples);
            Synth pieces = score();
            std::size_t calls = 1;
            for (; !pieces.Make(samples); ++calls) ASSERT_FALSE(pieces.done());
            EXPECT_TRUE(pieces.done());
            EXPECT_GE(calls, 2 * atOnce.size() / samples);
            EXPECT_EQ(pieces.Take(), atOnce);
        }
    }
}

// Without a worker the clips come a stretch a frame in the order the scenes want them: what a
// scene asks for goes first, and a clip a scene needs at once is made at once.
TEST(SoundBankOrder, WhatTheScenesAskForIsMadeFirst) {
    SoundBank::Load();
    // The home menu's click and music come before everything else.
    while (!SoundBank::Get("menuMusic")->isReady()) SoundBank::MakeFor(0);
    EXPECT_TRUE(SoundBank::Get("sfxButton")->isReady());
    EXPECT_FALSE(SoundBank::Get("sfxBomb")->isReady());
    EXPECT_TRUE(SoundBank::Have({"sfxButton", "menuMusic"}));
    EXPECT_FALSE(SoundBank::waited());

    // What a scene waits for goes next.
    EXPECT_FALSE(SoundBank::Have({"sfxFailed", "sfxVictory"}));
    EXPECT_TRUE(SoundBank::waited());
    while (!SoundBank::Get("sfxFailed")->isReady()) SoundBank::MakeFor(0);
    EXPECT_FALSE(SoundBank::Get("sfxVictory")->isReady());
    EXPECT_TRUE(SoundBank::waited());
    while (!SoundBank::Get("sfxVictory")->isReady()) SoundBank::MakeFor(0);
    EXPECT_FALSE(SoundBank::waited());
    EXPECT_FALSE(SoundBank::Get("sfxBomb")->isReady());

    SoundBank::Need(*SoundBank::Get("gameMusic"));
    EXPECT_TRUE(SoundBank::Get("gameMusic")->isReady());
    EXPECT_FALSE(SoundBank::Get("sfxBomb")->isReady());
    EXPECT_FALSE(SoundBank::isReady());

    SoundBank::WaitUntilReady();
    EXPECT_TRUE(SoundBank::isReady());
    EXPECT_EQ(SoundBank::Get("menuMusic")->samples(), MusicLoops::Menu());
    EXPECT_EQ(SoundBank::Get("gameMusic")->samples(), MusicLoops::Game());
    EXPECT_EQ(SoundBank::Get("sfxBomb")->samples(), SoundEffects::All()[1].Make());
}
}
