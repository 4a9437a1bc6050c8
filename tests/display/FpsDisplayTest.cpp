/*
 * Tests a frame rate readout that writes to the Text beside it about every half second and colours
 * it by the rate. Steady frames come from the fixture, while other rates are produced by stepping
 * the engine with a chosen frame length. The last cases stop the clock and leave out the Text.
 */
#include <gtest/gtest.h>

#include "display/FPSDisplay.h"
#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {
class FPSDisplayTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up goes first, before any object is created.
        EngineTest::SetUp();
        auto* object = GameObject::Create("FPS");
        text = object->AddComponent<Text>();
        display = object->AddComponent<FPSDisplay>();
    }
    Text* text = nullptr;
    FPSDisplay* display = nullptr;
};

TEST_F(FPSDisplayTest, ASteadySixtyReadsSixtyAfterEachHalfSecondInGreen) {
    for (int interval = 0; interval < 3; ++interval) {
        // Clearing the text proves that each reading is a new one. A round runs 31 + 29 = 60
        // frames, two whole intervals, so every round begins at the same point of the cycle.
        text->SetText("");
        // Start runs on the first frame; each interval of 0.5 s is 30 frames of 1/60 s, give or
        // take rounding on the last one.
        Frames(31);
        EXPECT_EQ(text->text(), "60.00 FPS") << interval;
        EXPECT_EQ(text->color(), Color(0, 1, 0, 1));
        Frames(29);
    }
}

struct BandCase {
    float frameSeconds;
    const char* shown;
    Color colour;
};

class FPSDisplayBands : public EngineTest, public testing::WithParamInterface<BandCase> {};

// Real frames of other lengths, stepped by hand: the band follows the rate.
TEST_P(FPSDisplayBands, ColourFollowsTheRate) {
    auto* object = GameObject::Create("FPS");
    auto* text = object->AddComponent<Text>();
    object->AddComponent<FPSDisplay>();
    // Stops at the first reading: about 4 frames at 1/8 s, about 23 at 1/45 s. The limit of 40
    // keeps a display that never writes from looping forever.
    for (int i = 0; i < 40 && text->text().empty(); ++i) Engine::Step(GetParam().frameSeconds);
    EXPECT_EQ(text->text(), GetParam().shown);
    EXPECT_EQ(text->color(), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(Rates, FPSDisplayBands,
                         testing::Values(BandCase{1.0f / 8, "8.00 FPS", Color(1, 0, 0, 1)},
                                         
                                         BandCase{1.0f / 20, "20.00 FPS", Color(1, 1, 0, 1)},
                                         BandCase{1.0f / 45, "45.00 FPS", Color(0, 1, 0, 1)}));

TEST_F(FPSDisplayTest, AStoppedClockFreezesTheReadingInsteadOfDividingByZero) {
    Frames(31);
    ASSERT_EQ(text->text(), "60.00 FPS");
    Time::SetTimeScale(0);
    // Cleared after the clock stops, so any write during the next 120 frames would show.
    text->SetText("");
    Frames(120);
    EXPECT_EQ(text->text(), "");
    Time::SetTimeScale(1);
    Frames(31);
    EXPECT_EQ(text->text(), "60.00 FPS");
}

TEST_F(FPSDisplayTest, WithoutATextWidgetItRunsQuietly) {
    auto* bare = GameObject::Create("Bare");
    bare->AddComponent<FPSDisplay>();
    Frames(90);
    // There is no value to compare; getting through 90 frames without a crash is the test.
    SUCCEED();
}
}
