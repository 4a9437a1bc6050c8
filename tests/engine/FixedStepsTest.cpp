/*
 * Checks that real frames of uneven length become whole game steps of a sixtieth of a second. Due
 * tells how many steps a frame brings, and RunFrame runs them and draws at most once. The last
 * test plays a small game through RunFrame and again through Frames: TapPlayer queues the input,
 * EggRace turns it into timed decisions, and RaceEnd holds what must come out equal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/FixedSteps.h"
#include "engine/core/Random.h"
#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/routines/Waits.h"
#include "support/EngineTest.h"

namespace {
constexpr double STEP = 1.0 / 60;

class FixedStepsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Renderer::InstallDrawPhase();
    }
};

TEST_F(FixedStepsTest, RealFramesOfAnyLengthRunTheStepsThatCameDue) {
    struct Case {
        const char* name;
        std::vector<double> frames;
        std::vector<int> steps;
    };
    // Each entry in steps answers the frame at the same index. A step may run a little early: two
    // frames at 144 Hz make 0.0139 s, short of 0.0167 s, yet bring a step, while four make 1.67
    // steps and do not bring the second. After the stall one more frame brings one step, so the
    // backlog is gone; time going backwards leaves no debt either.
    const Case cases[] = {
        {"60 Hz", {STEP, STEP, STEP}, {1, 1, 1}},
        {"120 Hz: a step every other frame", {STEP / 2, STEP / 2, STEP / 2, STEP / 2}, {0, 1, 0, 1}},
        {"144 Hz", {1.0 / 144, 1.0 / 144, 1.0 / 144, 1.0 / 144, 1.0 / 144}, {0, 1, 0, 0, 1}},
        {"30 Hz: two steps a frame", {2 * STEP, 2 * STEP}, {2, 2}},
        {"60 Hz with jitter: still one step a frame", {0.0151, 0.0182, 0.0158, 0.0176, 0.0165}, {1, 1, 1, 1, 1}},
        {"a stall catches up a few steps and drops the rest", {1.0, STEP, STEP}, {FixedSteps::MAX_CATCH_UP_STEPS, 1, 1}},
        {"a clock going back runs nothing", {-1.0, 0, STEP}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        // A new object for each row, so that no time is carried over from the row before.
        FixedSteps steps;
        ASSERT_EQ(steps.Due(0), 1) << "the first frame runs a step at once";
        std::vector<int> due;
        for (double frame : c.frames) due.push_back(steps.Due(frame));
        EXPECT_EQ(due, c.steps) << c.name;
    }
}

// Asks for a picture every frame, as a moving piece does.
class Mover : public Component {
protected:
    void Update() override { Redraw::Request(); }
};

TEST_F(FixedStepsTest, EachStepIsASixtiethOfAGameSecondAndAFrameIsDrawnOnceAfterItsSteps) {
    // Gets the first picture out of the way, so that the count below starts from a still screen.
    Frames(1);
    FixedSteps steps;
    long presents = Renderer::framesPresented();
    for (int i = 0; i < 60; ++i) steps.RunFrame(STEP / 2);
    EXPECT_EQ(Renderer::framesPresented(), presents) << "a still screen draws nothing";

    GameObject::Create("Mover")->AddComponent<Mover>();
    Time::SetTimeScale(2);
    std::int64_t frame = Time::frameCount();
    presents = Renderer::framesPresented();
    EXPECT_EQ(steps.RunFrame(3 * STEP), 3);
    EXPECT_EQ(Time::frameCount(), frame + 3);
    // Three steps each asked for a picture, but one is drawn, after the last of them.
    EXPECT_EQ(Renderer::framesPresented(), presents + 1);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Engine::STEP_SECONDS);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 2 * Engine::STEP_SECONDS);

    EXPECT_EQ(steps.RunFrame(STEP / 2), 0);
    EXPECT_EQ(Renderer::framesPresented(), presents + 1) << "no step, nothing new to draw";
    Frames(1);
    EXPECT_EQ(Renderer::framesPresented(), presents + 2) << "drawing is not left held";
}

// A small game whose outcome hangs on frame lengths, as a collected egg does: each tap sends a
// piece on a flight of about a second, and a refill that waits exactly one second then checks
// whether it has landed.
class EggRace : public Component {
public:
    std::vector<std::string> decisions;

protected:
    // Flights advance before the tap is looked at, so a new flight loses no time in the frame that
    // starts it.
    void Update() override {
        for (float& left : flights) left -= Time::deltaTime();
        if (!Input::GetMouseButtonDown(0)) return;
        // The flight lasts within 0.05 s, or three steps, of the one-second wait, so a small shift
        // in timing can turn "landed" into "flying".
        flights.push_back(Random::Range(0.95f, 1.05f));
        // The coroutine gets an index, not a reference, because later taps can make the vector
        // move its elements while it waits.
        StartCoroutine(Refill(flights.size() - 1));
    }

private:
    Routine Refill(std::size_t flight) {
        co_await WaitForSeconds(1.0f);
        decisions.push_back(std::to_string(Time::frameCount()) + (flights[flight] <= 0 ? " landed" : " flying"));
    }

    std::vector<float> flights;
};

// Queues recorded taps by frame, as a replay does.
class TapPlayer : public Component {
public:
    std::vector<std::int64_t> tapFrames;

protected:
    void Update() override {
        // A tap is pressed in its frame and released two frames later: the one at 20 is up at 22,
        // before the next at 24.
        for (std::int64_t frame : tapFrames) {
            if (frame == Time::frameCount()) Input::Queue({Input::Event::Kind::PointerDown, {100, 200}});
            if (frame + 2 == Time::frameCount()) Input::Queue({Input::Event::Kind::PointerUp, {100, 200}});
        }
    }
};

struct RaceEnd {
    std::vector<std::string> decisions;
    std::int64_t frames;
    double clock;
    std::uint64_t draws;
};

EggRace* StartRace() {
    // Both runs need the same seed, or the flights would differ whatever the steps did.
    Random::InitState(88);
    GameObject* game = GameObject::Create("Game");
    game->AddComponent<TapPlayer>()->tapFrames = {3, 20, 24, 47, 90, 94, 98, 150, 154, 200};
    return game->AddComponent<EggRace>();
}

RaceEnd EndOf(const EggRace& race) {
    return {race.decisions, Time::frameCount(), Time::timeAsDouble(), Random::position().draws};
}

TEST_F(FixedStepsTest, ARecordedGamePlayedWithUnevenRealFramesEndsAsItDoesHeadless) {
    EggRace* race = StartRace();
    FixedSteps steps;
    // A window's frames: a fast display, a slow one, jitter, and a stall mid-game.
    const double frames[] = {1.0 / 144, 1.0 / 30, 0.0123, 1.0 / 90, 0.0401, 1.0 / 120, 0.35, 0.0188};
    // A frame may run several steps, so the loop can end past 300; the second run therefore uses
    // the count actually reached. The last tap, at 200, leaves 100 steps for a wait of about 60.
    for (int i = 0; Time::frameCount() < 300; ++i) steps.RunFrame(frames[i % std::size(frames)]);
    RaceEnd window = EndOf(*race);
    ASSERT_EQ(window.decisions.size(), 10u);

    // The first game's results were copied into window before this, as race must not be used after
    // the reset.
    Engine::Reset();
    race = StartRace();
    Frames(int(window.frames));
    RaceEnd headless = EndOf(*race);

    EXPECT_EQ(window.decisions, headless.decisions);
    EXPECT_EQ(window.frames, headless.frames);
    // Compared exactly, with no tolerance: the clock must follow from the number of steps and not
    // from the real frame lengths.
    EXPECT_EQ(window.clock, headless.clock);
    EXPECT_EQ(window.draws, headless.draws);
}
}  // namespace
