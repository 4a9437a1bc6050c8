/*
 * Checks which page a drag settles on and how the view then travels there. Drag plays one gesture
 * by calling the control's start, save and finish steps in order, with game time moved on in
 * between; FinishDrag picks currentPage and targetPos, and the frames after it move the scroll
 * position towards the target. Positions run from 0 to 1, so five pages lie 0.25 apart.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "menus/LevelSelectPageControl.h"
#include "menus/MenuTest.h"

namespace {
// A view one page wide over five pages, its events bound to the page control as on the map.
class PageControlTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        GameObject* view = GameObject::Create("View");
        view->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
        scroll = view->AddComponent<ScrollRect>();
        GameObject* pages = GameObject::Create("Pages", &view->transform());
        auto* rect = pages->AddComponent<RectTransform>();
        rect->Place({0, 0.5f}, {0, 0}, {1100, 100});
        rect->SetPivot({0, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        scroll->content = rect;
        control = view->AddComponent<LevelSelectPageControl>();
        control->ScrollMap = scroll;
        // Passes each reported scroll position on to the control; `this` is captured, so the
        // listener must not outlive the fixture.
        scroll->onValueChanged.AddListener("DragSaver", [this](Vector2 p) { control->DragSaver(p); });
        Frames(1);
    }

    // A drag from `from` to `to` that lasts `seconds` of game time.
    void Drag(float from, float to, float seconds) {
        scroll->SetHorizontalNormalizedPosition(from);
        control->StartDrag();
        // Saves the start position by hand after StartDrag, since the move to `from` came before
        // the drag began.
        control->DragSaver(scroll->normalizedPosition());
        scroll->SetHorizontalNormalizedPosition(to);
        // Moves the clock without running a frame, so the view stays at `to` until the drag is
        // finished.
        Time::Advance(seconds);
        control->FinishDrag();
    }

    ScrollRect* scroll = nullptr;
    LevelSelectPageControl* control = nullptr;
};

struct DragCase {
    const char* what;
    float from, to, seconds;
    int page;
};

class PageSnapTest : public PageControlTest, public testing::WithParamInterface<DragCase> {};

TEST_P(PageSnapTest, SettlesOnItsPage) {
    const DragCase& c = GetParam();
    Drag(c.from, c.to, c.seconds);
    EXPECT_EQ(control->currentPage, c.page) << c.what << ": moved " << control->DragPosition.x - c.from;
    EXPECT_FLOAT_EQ(control->targetPos, float(c.page) * 0.25f) << c.what;
    EXPECT_FALSE(control->IsDragging);
}

// A slow drag takes the nearest page: 0.3 / 0.25 = 1.2 gives 1, and 0.4 / 0.25 = 1.6 gives 2. A
// swipe, shorter than 0.2 s and longer than 0.008, adds one page in its direction: 0.15 is nearest
// to 1 and ends on 2, 0.45 is nearest to 2 and ends on 1. The result is held within 0 to 4.
INSTANTIATE_TEST_SUITE_P(
    Drags, PageSnapTest,
    testing::Values(DragCase{"slow, nearer page 1", 0, 0.3f, 1, 1}, DragCase{"slow, nearer page 2", 0, 0.4f, 1, 2},
                    DragCase{"a quick swipe turns the page", 0, 0.05f, 0.1f, 1},
                    DragCase{"a quick swipe goes one past the nearest page", 0, 0.15f, 0.1f, 2},
                    DragCase{"exactly 0.2 s is no swipe", 0, 0.05f, 0.2f, 0},
                    DragCase{"exactly 0.008 is no swipe", 0, 0.008f, 0.1f, 0},
                    DragCase{"a swipe back", 0.5f, 0.45f, 0.1f, 1},
                    DragCase{"no page after the last", 0.98f, 1, 0.1f, 4},
                    DragCase{"no page before the first", 0.02f, 0, 0.1f, 0}));

TEST_F(PageControlTest, APositionBeyondEitherEndSnapsToTheEndPage) {
    control->StartDrag();
    control->DragSaver({1.2f, 0});
    // A full second rules out a swipe, so the nearest page alone decides: 1.2 / 0.25 = 4.8 would
    // round to 5 and is held at 4.
    Time::Advance(1);
    control->FinishDrag();
    EXPECT_EQ(control->currentPage, 4);
    control->StartDrag();
    control->DragSaver({-0.2f, 0});
    Time::Advance(1);
    control->FinishDrag();
    EXPECT_EQ(control->currentPage, 0);
}

TEST_F(PageControlTest, TheViewClosesAShareOfTheDistanceEachFrameAndJumpsOnALongOne) {
    Drag(0, 0.3f, 1);
    const float before = scroll->horizontalNormalizedPosition();
    // The share is 5 times the frame time, here 1/12: from 0.3 the view moves 0.05 / 12 back, to
    // about 0.2958.
    Engine::Step(1.0f / 60);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), before + (0.25f - before) * 5 / 60, 1e-4f);

    Drag(0.1f, 0.7f, 1);
    // Here the share would be 5 * 0.25 = 1.25; it is capped at the whole distance, or the view
    // would overshoot 0.75 and land on 0.7625.
    Engine::Step(0.25f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.75f, 1e-5f);
}

TEST_F(PageControlTest, NothingSnapsWhileDraggingOrBeforeTheFirstDrag) {
    scroll->SetHorizontalNormalizedPosition(0.6f);
    // 0.6 lies between the pages at 0.5 and 0.75, so a snap to either would show.
    control->targetPos = 0.6f;
    Frames(5);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.6f, 1e-5f);

    Drag(0.6f, 0.7f, 1);
    // The drag before left the target at 0.75, and no frame has run since; a new drag must hold
    // the view at 0.7 all the same.
    control->StartDrag();
    Frames(5);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.7f, 1e-5f);
}
}
