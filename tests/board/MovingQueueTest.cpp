/*
 * Checks how a piece glides to a target: its timing, its path, and the follow-up routine that
 * starts once it is there. A move takes its first step inside the call and one more in each frame,
 * so the tests count frames exactly. Starting another move or deactivating the object drops the
 * running move together with its follow-up.
 */
#include "board/MovingQueue.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "support/EngineTest.h"

namespace {
constexpr float EPS = 1e-4f;

// A follow-up that notes the frame it started in.
Routine NoteFrame(std::int64_t* startedAt) {
    *startedAt = Time::frameCount();
    // Makes this a coroutine, so calling it just builds the Routine: the frame is noted when the
    // queue starts it, not when the argument is made.
    co_return;
}
}

class MovingQueueTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* parent = GameObject::Create("Board");
        // Shifted from the origin so that local and world positions differ and a mix-up between
        // them shows.
        parent->transform().SetLocalPosition({10, 0, 0});
        mover = GameObject::Create("Piece", &parent->transform());
        queue = mover->AddComponent<MovingQueue>();
        Frames(1);  // the last frame lasted 1/60 s
    }
    Vector3 Local() const { return mover->transform().localPosition(); }

    GameObject* mover = nullptr;
    MovingQueue* queue = nullptr;
    // Stays at -1, which is no frame number, until the follow-up has started.
    std::int64_t startedAt = -1;
};

TEST_F(MovingQueueTest, OneRowFallArrivesOnTheFifthFrameAndFollowsUpOnTheSixth) {
    const Vector3 target{0, -0.725f, 0};
    std::int64_t call = Time::frameCount();
    queue->moveToLocal(target, 0.1f, Vector3::zero(), NoteFrame(&startedAt));
    // With the step in the call this makes five of six, which leaves a sixth of 0.725, about 0.12,
    // still to fall.
    Frames(4);
    EXPECT_GT(Vector3::Distance(Local(), target), 0.05f);
    Frames(1);
    EXPECT_LT(Vector3::Distance(Local(), target), EPS);
    EXPECT_EQ(startedAt, -1);
    Frames(1);
    EXPECT_EQ(startedAt, call + 6);
    EXPECT_EQ(Local(), target);
    // Six steps of 1/60 s were taken, the in-call one included.
    EXPECT_NEAR(queue->TimeMoved, 6.0f / 60.0f, EPS);
}

TEST_F(MovingQueueTest, ZeroBendKeepsTheObjectOnTheStraightLine) {
    const Vector3 target{3, -4, 0};
    queue->moveToLocal(target, 0.5f, Vector3::zero());
    for (int i = 0; i < 30; ++i) {
        // Read before the frame runs, so the position after the step inside the call is checked
        // too.
        Vector3 at = Local();
        // On the segment from the origin: y / x stays -4 / 3.
        EXPECT_NEAR(at.x * -4.0f, at.y * 3.0f, EPS);
        Frames(1);
    }
    EXPECT_EQ(Local(), target);
}

TEST_F(MovingQueueTest, BendSwellsToHalfWayAndFadesBack) {
    queue->moveToLocal({1, 0, 0}, 1.0f, {0, 1, 0});
    Frames(29);  // 30 steps of 1/60 s: half-way, where the bend weighs duration / 2
    EXPECT_NEAR(Local().y, 0.5f, 1e-3f);
    EXPECT_NEAR(Local().x, 0.5f, 1e-3f);
    Frames(40);
    EXPECT_EQ(Local(), (Vector3{1, 0, 0}));
}

// The target is so near that the duration of 1 s is ignored: the piece lands and its follow-up
// starts in the same frame.
TEST_F(MovingQueueTest, DestinationWithinSnapDistanceEndsInsideTheCall) {
    queue->moveToLocal({0.04f, 0, 0}, 1.0f, Vector3::zero(), NoteFrame(&startedAt));
    EXPECT_EQ(Local(), (Vector3{0.04f, 0, 0}));
    EXPECT_EQ(startedAt, Time::frameCount());
}

TEST_F(MovingQueueTest, ANewMoveCancelsTheFirstAndItsFollowUp) {
    std::int64_t secondStarted = -1;
    queue->moveToLocal({0, -5, 0}, 0.1f, Vector3::zero(), NoteFrame(&startedAt));
    queue->moveToLocal({2, 0, 0}, 0.1f, Vector3::zero(), NoteFrame(&secondStarted));
    Frames(10);
    EXPECT_EQ(startedAt, -1);
    EXPECT_NE(secondStarted, -1);
    EXPECT_EQ(Local(), (Vector3{2, 0, 0}));
}

TEST_F(MovingQueueTest, MoveToWorksInWorldSpace) {
    // A duration of 0 arrives within the call, so no frame is needed before the checks.
    queue->moveTo({10, 1, 0}, 0, Vector3::zero());
    EXPECT_EQ(mover->transform().position(), (Vector3{10, 1, 0}));
    EXPECT_EQ(Local(), (Vector3{0, 1, 0}));
}

TEST_F(MovingQueueTest, DeactivatingTheObjectStopsItsMove) {
    queue->moveToLocal({0, -5, 0}, 0.5f, Vector3::zero(), NoteFrame(&startedAt));
    mover->SetActive(false);
    // Taken after the deactivation, since the step inside the call has already moved the piece.
    // The 60 frames that follow are twice what the move would have needed.
    Vector3 stopped = Local();
    Frames(60);
    EXPECT_EQ(Local(), stopped);
    EXPECT_EQ(startedAt, -1);
}
