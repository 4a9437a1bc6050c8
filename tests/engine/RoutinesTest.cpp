/*
 * Checks when the steps of a coroutine run, what ends it and when its frame is destroyed.
 * StartCoroutine runs a routine up to its first wait, and Frames then drives the later steps. The
 * routines write to the fixture's log and count themselves in its alive counter through Probe, so
 * a test reads the order of steps from one and the number of living frames from the other. Both
 * are passed as pointers and have to outlive the routines.
 */
#include <memory>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/Waits.h"
#include "support/EngineTest.h"

using testing::ElementsAre;

namespace {
// A routine local that counts itself, so a test sees when the routine's frame is destroyed.
struct Probe {
    int* alive;
    explicit Probe(int* counter) : alive(counter) { ++*alive; }
    ~Probe() { --*alive; }
    // A copy would not count itself up but would still count down when destroyed, so copying is
    // off.
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
};

// Adds nothing of its own: starting and stopping routines comes from Component.
class Host : public Component {};

using Trace = std::vector<std::string>;

// The probe lives in the coroutine's frame, so the counter falls both when the routine runs to its
// end and when it is stopped at one of its waits.
Routine ThreeSteps(Trace* log, int* alive) {
    Probe probe(alive);
    log->push_back("first");
    co_await WaitForNextFrame();
    log->push_back("second");
    co_await WaitForNextFrame();
    log->push_back("third");
}

// The flag is written after the wait, so it has to be still there whenever the routine resumes.
Routine WaitThenMark(float seconds, bool* done) {
    co_await WaitForSeconds(seconds);
    *done = true;
}

class RoutineTest : public EngineTest {
protected:
    Host* MakeHost(const std::string& name = "Host") { return GameObject::Create(name)->AddComponent<Host>(); }

    Trace log;
    int alive = 0;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndTheRestFromTheFrameLoop) {
    Host* host = MakeHost();
    host->StartCoroutine(ThreeSteps(&log, &alive));
    EXPECT_THAT(log, ElementsAre("first"));
    Frames(1);
    EXPECT_THAT(log, ElementsAre("first", "second"));
    Frames(1);
    EXPECT_THAT(log, ElementsAre("first", "second", "third"));
    // The third step runs off the end of the routine, and its frame is gone within that same
    // Frames call.
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(RoutineScheduler::CountRunning(*host), 0u);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefusedAndLogged) {
    Host* host = MakeHost();
    host->gameObject().SetActive(false);
    host->StartCoroutine(ThreeSteps(&log, &alive));
    // ThreeSteps has been called here all the same. The empty log shows that the call merely
    // creates the routine; its body waits until it is started.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(Log::Contains("inactive"));
}

struct ScaledWait {
    float timeScale;
    // Half a second is 30 frames at scale 1. At scale 2 each frame counts double, so 15 are
    // enough, and at scale 0.5 it takes 60.
    int framesNeeded;  // of 1/60 s each, for a wait of half a game second
};

class ScaledWaitTest : public RoutineTest, public testing::WithParamInterface<ScaledWait> {};

TEST_P(ScaledWaitTest, WaitForSecondsCountsGameSeconds) {
    Time::SetTimeScale(GetParam().timeScale);
    bool done = false;
    MakeHost()->StartCoroutine(WaitThenMark(0.5f, &done));
    // One frame fewer must not be enough: at scale 2, 14 frames make 28/60 s and the fifteenth
    // reaches 30/60.
    Frames(GetParam().framesNeeded - 1);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledWaitTest,
                         testing::Values(ScaledWait{1, 30}, ScaledWait{2, 15}, ScaledWait{0.5f, 60}));

TEST_F(RoutineTest, TimeScaleZeroStretchesAWaitUntilTimeRunsAgain) {
    bool done = false;
    MakeHost()->StartCoroutine(WaitThenMark(0.5f, &done));
    // Ten frames use up 10/60 s of the wait. The 600 at scale 0 add nothing, so 20 are left,
    // checked below as 19 and one more.
    Frames(10);
    Time::SetTimeScale(0);
    Frames(600);
    EXPECT_FALSE(done);
    Time::SetTimeScale(1);
    Frames(19);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

// Even a wait of 0 gives up control once, so the code after it does not run inside StartCoroutine.
TEST_F(RoutineTest, ZeroSecondWaitAndEveryOtherWaitLastUntilTheNextFrame) {
    bool done = false;
    MakeHost()->StartCoroutine(WaitThenMark(0, &done));
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

// The name becomes part of the test's name through the generator below, so it has to be unique and
// made of letters, digits or underscores.
struct Ending {
    const char* name;
    std::function<void(Host&)> end;
};

class RoutineEndingTest : public RoutineTest, public testing::WithParamInterface<Ending> {};

TEST_P(RoutineEndingTest, EndsTheRoutinesAndDestroysTheirLocals) {
    Host* host = MakeHost();
    host->StartCoroutine(ThreeSteps(&log, &alive));
    host->StartCoroutine(ThreeSteps(&log, &alive));
    ASSERT_EQ(alive, 2);
    GetParam().end(*host);
    // One frame passes before the counters are read. That endings take effect at once is checked
    // separately below, for stopping and deactivating but not for Destroy.
    Frames(1);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(RoutineScheduler::CountAll(), 0u);
    Frames(3);
    // Only "third" is ruled out, because the frame run above may still log "second" before a
    // routine ends.
    EXPECT_THAT(log, testing::Not(testing::Contains("third")));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineEndingTest,
    testing::Values(Ending{"StopAllCoroutines", [](Host& h) { h.StopAllCoroutines(); }},
                    Ending{"DeactivateHost", [](Host& h) { h.gameObject().SetActive(false); }},
                    Ending{"DeactivateParent",
                           [](Host& h) {
                               // The parent is made after the routines have started, so switching
                               // it off has to reach the routines of an object that joined later
                               // and is itself still set active.
                               GameObject* parent = GameObject::Create("Parent");
                               h.transform().SetParent(&parent->transform());
                               parent->SetActive(false);
                           }},
                    Ending{"DestroyHost", [](Host& h) { Destroy(&h.gameObject()); }}),
    [](const auto& c) { return std::string(c.param.name); });

// No frame runs between the stop and the check, so the frames must be destroyed inside the call
// itself.
TEST_F(RoutineTest, StoppingOrDeactivatingEndsTheFramesAtOnce) {
    Host* host = MakeHost();
    host->StartCoroutine(ThreeSteps(&log, &alive));
    host->StopAllCoroutines();
    EXPECT_EQ(alive, 0);
    host->StartCoroutine(ThreeSteps(&log, &alive));
    host->gameObject().SetActive(false);
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, StoppingOneHostLeavesAnotherHostsRoutines) {
    Host* a = MakeHost("A");
    Host* b = MakeHost("B");
    a->StartCoroutine(ThreeSteps(&log, &alive));
    b->StartCoroutine(ThreeSteps(&log, &alive));
    a->StopAllCoroutines();
    // The one left is B's. Its two remaining steps then follow in the log with nothing more from
    // A.
    EXPECT_EQ(alive, 1);
    Frames(2);
    EXPECT_THAT(log, ElementsAre("first", "first", "second", "third"));
}

// Stops its own host from inside a step. With waitFirst the stop happens in the frame loop,
// without it inside StartCoroutine, and the two paths must behave alike.
Routine StopsItsOwnHost(Host* host, bool deactivate, bool waitFirst, Trace* log, int* alive) {
    Probe probe(alive);
    if (waitFirst) co_await WaitForNextFrame();
    if (deactivate)
        host->gameObject().SetActive(false);
    else
        host->StopAllCoroutines();
    // A count of 1 shows that the probe still lives, so the stop has not destroyed the frame this
    // very line runs in.
    log->push_back(*alive == 1 ? "runs on after the stop" : "frame destroyed while running");
    // The routine ends at this wait; the line after it must not be reached.
    co_await WaitForNextFrame();
    log->push_back("resumed after the stop");
}

struct SelfStop {
    const char* name;
    bool deactivate;
    bool waitFirst;
};

class SelfStopTest : public RoutineTest, public testing::WithParamInterface<SelfStop> {};

TEST_P(SelfStopTest, EndsAtTheNextSuspensionWithItsFrameIntactUntilThen) {
    Host* host = MakeHost();
    host->StartCoroutine(StopsItsOwnHost(host, GetParam().deactivate, GetParam().waitFirst, &log, &alive));
    Frames(1);
    EXPECT_THAT(log, ElementsAre("runs on after the stop"));
    EXPECT_EQ(alive, 0);
    Frames(2);
    EXPECT_THAT(log, ElementsAre("runs on after the stop"));
    EXPECT_EQ(RoutineScheduler::CountAll(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, SelfStopTest,
                         testing::Values(SelfStop{"StopInFirstStep", false, false}, SelfStop{"StopLater", false, true},
                                         SelfStop{"DeactivateInFirstStep", true, false},
                                         SelfStop{"DeactivateLater", true, true}),
                         [](const auto& c) { return std::string(c.param.name); });

// With 0 frames it never suspends and runs to its end in one go.
Routine Child(Trace* log, int frames, int* alive) {
    Probe probe(alive);
    log->push_back("child begins");
    for (int i = 0; i < frames; ++i) co_await WaitForNextFrame();
    log->push_back("child ends");
}

// Logs the frame number on resuming, so a test can tell whether the parent goes on in the frame
// where the child ended or one later. It has no probe, so the counter shows the child alone.
Routine Parent(Trace* log, int childFrames, int* alive) {
    log->push_back("parent begins");
    co_await Child(log, childFrames, alive);
    log->push_back("parent resumes at frame " + std::to_string(Time::frameCount()));
    co_await WaitForNextFrame();
    log->push_back("parent ends");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesOnlyWhenItEnds) {
    MakeHost()->StartCoroutine(Parent(&log, 3, &alive));
    EXPECT_THAT(log, ElementsAre("parent begins", "child begins"));
    Frames(2);
    EXPECT_THAT(log, ElementsAre("parent begins", "child begins"));
    Frames(1);
    // The child's three waits end in frames 1, 2 and 3, and the parent goes on within frame 3
    // rather than waiting for the next.
    EXPECT_THAT(log, ElementsAre("parent begins", "child begins", "child ends", "parent resumes at frame 3"));
    EXPECT_EQ(alive, 0);
    Frames(1);
    EXPECT_EQ(log.back(), "parent ends");
}

TEST_F(RoutineTest, AChildThatNeverWaitsLetsTheParentGoOnInTheSameStep) {
    MakeHost()->StartCoroutine(Parent(&log, 0, &alive));
    // All four entries are there without a call to Frames, so parent and child ran through inside
    // StartCoroutine.
    EXPECT_THAT(log, ElementsAre("parent begins", "child begins", "child ends", "parent resumes at frame 0"));
}

TEST_F(RoutineTest, StoppingTheParentDestroysTheAwaitedChild) {
    Host* host = MakeHost();
    host->StartCoroutine(Parent(&log, 5, &alive));
    ASSERT_EQ(alive, 1);
    Frames(1);
    host->StopAllCoroutines();
    // The child is destroyed along with the parent that awaits it, although only the parent was
    // started on the host.
    EXPECT_EQ(alive, 0);
    Frames(6);
    EXPECT_THAT(log, ElementsAre("parent begins", "child begins"));
}

Routine Throws() {
    co_await WaitForNextFrame();
    throw std::runtime_error("routine failed");
}

Routine AwaitsAThrower(Trace* log) {
    co_await Throws();
    log->push_back("parent resumed");
}

// The exception passes from the child through the waiting parent, which does not resume, and out
// of Frames to the caller.
TEST_F(RoutineTest, AnExceptionInARoutineIsRethrownByTheFrameLoop) {
    MakeHost()->StartCoroutine(AwaitsAThrower(&log));
    EXPECT_THROW(Frames(1), std::runtime_error);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(RoutineScheduler::CountAll(), 0u);
    // The failed routine is gone, so a further frame must neither resume it nor throw again.
    Frames(1);
}

Routine WaitsUntil(const bool* flag, Trace* log) {
    co_await WaitUntil([flag] { return *flag; });
    log->push_back("condition met at frame " + std::to_string(Time::frameCount()));
}

// The wait is named first: a temporary with a destructor inside a co_await expression is destroyed
// twice by g++ 12 when the routine is stopped there.
Routine WaitsOnACapture(std::shared_ptr<int> held) {
    WaitUntil heldIsSet([held] { return *held > 0; });
    co_await heldIsSet;
}

// Builds its condition before a wait of ten seconds, so a stop after two frames finds it made but
// not yet awaited.
Routine StopsBeforeItsConditionIsAwaited(std::shared_ptr<int> held) {
    WaitUntil heldIsSet([held] { return *held > 0; });
    co_await WaitForSeconds(10);
    co_await heldIsSet;
}

TEST_F(RoutineTest, AConditionThatIsNeverAwaitedIsReleasedWithItsRoutine) {
    auto held = std::make_shared<int>(0);
    Component* host = MakeHost();
    host->StartCoroutine(StopsBeforeItsConditionIsAwaited(held));
    Frames(2);
    host->StopAllCoroutines();
    // A count of 1 means that the test's own pointer is the last: the routine's parameter and the
    // copy in its condition are both released.
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(RoutineTest, StoppingARoutineWhileItWaitsOnAConditionReleasesItsCapturesOnce) {
    auto held = std::make_shared<int>(0);
    Component* host = MakeHost();
    host->StartCoroutine(WaitsOnACapture(held));
    Frames(2);
    // Shows that the routine still holds the value while it waits, so the count checked after the
    // stop means something.
    EXPECT_GT(held.use_count(), 1);
    host->StopAllCoroutines();
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(RoutineTest, WaitUntilIsCheckedFromTheNextFrameOn) {
    // The condition holds from the start, yet it is not looked at until the next frame, so nothing
    // is logged inside StartCoroutine.
    bool flag = true;
    MakeHost()->StartCoroutine(WaitsUntil(&flag, &log));
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_THAT(log, ElementsAre("condition met at frame 1"));

    flag = false;
    log.clear();
    MakeHost("Other")->StartCoroutine(WaitsUntil(&flag, &log));
    Frames(5);
    EXPECT_TRUE(log.empty());
    flag = true;
    Frames(1);
    // Frame 1 went to the first routine and five more passed with the flag down, so the next is
    // frame 7.
    EXPECT_THAT(log, ElementsAre("condition met at frame 7"));
}
}  // namespace
