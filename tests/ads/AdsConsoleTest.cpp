/*
 * Runs a console script on the game and compares the reported ad state before the first frame,
 * after one frame and after sixty.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRunTest.h"

namespace {
using AdsConsole = GameRunTest;

TEST_F(AdsConsole, TheStartUpSceneBringsTheAdsUp) {
    auto answers = Script("ads\nframes 1\nads\nframes 59\nads\nfind ThirdPartyLibs\n").answers;
    // One answer per command: 0, 2 and 4 are the ad states, 1 and 3 the frame steps, 5 the object
    // lookup.
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(answers[0], (nlohmann::json{{"banner", "none"}, {"interstitial", "none"}, {"counter", 0}, {"timeScale", 1}}))
        << "the component starts with the first frame";
    EXPECT_EQ(answers[2], (nlohmann::json{{"banner", "hidden"}, {"interstitial", "loading"}, {"counter", 0}, {"timeScale", 1}}));
    EXPECT_EQ(answers[3]["frame"], 60);
    EXPECT_EQ(answers[4], (nlohmann::json{{"banner", "shown"}, {"interstitial", "loaded"}, {"counter", 0}, {"timeScale", 1}}));
    EXPECT_EQ(answers[5]["visible"], true);
}
}
