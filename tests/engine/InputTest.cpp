/*
 * Checks how queued input events are dealt out to frames. Tests queue pointer, touch and key
 * events, run frames through the fixture, and read the state a game would see. A frame takes
 * queued events in order but stops short of a second button or phase change, so quick presses are
 * not lost; what is left waits for the next frame.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/EngineTest.h"

namespace {
using Kind = Input::Event::Kind;

class InputTest : public EngineTest {
protected:
    static void Pointer(Kind kind, float x, float y) { Input::Queue({kind, {x, y}}); }
    static void Finger(TouchPhase phase, float x, float y) { Input::Queue({Kind::TouchPhaseSet, {x, y}, phase}); }

    // The three answers for button 0 in one frame, compared as a whole so that a failure in one of
    // them shows beside the others.
    struct Button {
        bool down, held, up;
        bool operator==(const Button&) const = default;
    };
    static Button Seen() {
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    }
};

TEST_F(InputTest, AClickBetweenTwoFramesIsDownInOneAndUpInTheNext) {
    Pointer(Kind::PointerDown, 10, 20);
    // Both events wait before the first frame, yet the up is held back: frame one reads down and
    // held, frame two reads only up, frame three nothing.
    Pointer(Kind::PointerUp, 10, 20);
    Frames(1);
    EXPECT_EQ(Seen(), (Button{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{10, 20, 0}));
    Frames(1);
    EXPECT_EQ(Seen(), (Button{false, false, true}));
    Frames(1);
    EXPECT_EQ(Seen(), (Button{false, false, false}));
}

TEST_F(InputTest, AButtonHeldAcrossFramesIsDownOnlyInTheFirst) {
    Pointer(Kind::PointerDown, 1, 1);
    Frames(1);
    EXPECT_EQ(Seen(), (Button{true, true, false}));
    // Three more frames without events: held stays true while down has gone after its one frame.
    Frames(3);
    EXPECT_EQ(Seen(), (Button{false, true, false}));
    Pointer(Kind::PointerUp, 1, 1);
    Frames(1);
    EXPECT_EQ(Seen(), (Button{false, false, true}));
}

TEST_F(InputTest, ADownIsSeenWhereItHappenedEvenWhenAMoveFollowsInTheSameFrame) {
    Pointer(Kind::PointerMove, 5, 5);
    Pointer(Kind::PointerDown, 10, 20);
    Pointer(Kind::PointerMove, 30, 40);
    Pointer(Kind::PointerMove, 50, 60);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The first move and the down share a frame, and the later moves wait, so the position is that
    // of the press and not (50, 60).
    EXPECT_EQ(Input::mousePosition(), (Vector3{10, 20, 0}));
    Frames(1);
    EXPECT_EQ(Seen(), (Button{false, true, false}));
    // Both waiting moves land together in this frame, so (30, 40) is never seen.
    EXPECT_EQ(Input::mousePosition(), (Vector3{50, 60, 0}));
}

TEST_F(InputTest, MovesWithoutAButtonChangeAllLandInOneFrame) {
    Pointer(Kind::PointerMove, 1, 2);
    Pointer(Kind::PointerMove, 3, 4);
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), (Vector3{3, 4, 0}));
    EXPECT_EQ(Seen(), (Button{false, false, false}));
}

TEST_F(InputTest, TouchPhasesTakeAFrameEachAndAQuietTouchIsStationary) {
    Finger(TouchPhase::Began, 100, 200);
    Finger(TouchPhase::Ended, 110, 210);
    Frames(1);
    // Asserted, not just expected, so the test stops before it reads a touch that is not there.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 200}));
    Frames(1);
    // An ended touch still counts in the frame that reports its end, and is gone in the next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    Finger(TouchPhase::Began, 1, 1);
    // The first frame reports Began; the second has no event for the finger, which makes it
    // Stationary.
    Frames(2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Finger(TouchPhase::Canceled, 1, 1);
    Frames(2);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TheBackKeyIsDownForOneFrame) {
    Input::Queue({Kind::BackKey, {}});
    // Queueing alone changes nothing; the key is read as down once a frame has taken the event.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, OnlyButtonZeroExists) {
    Pointer(Kind::PointerDown, 0, 0);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
}
}  // namespace
