/*
 * Drives the UI widgets through queued pointer events and checks which button was clicked, what it
 * looks like and what the scene below sees. WidgetTest sets up a canvas whose buttons add their
 * names to clicks; ScrollTest extends it with a scroll view that logs its drag events and
 * positions. Events are only queued at first, so each test must run frames before it checks a
 * result. The canvas's centre is at screen (240, 400) and screen y grows downwards, so canvas
 * (-200, 360) is screen (40, 40).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawingTest.h"
#include "engine/automation/Console.h"
#include "engine/automation/EngineCommands.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {
// Records what the world below the widgets would see of a press, as game code reads it.
class WorldProbe : public Component {
public:
    // One entry for each frame in which button 0 went down, in order, so a test can match entries
    // to its clicks.
    std::vector<bool> pressesOverUI;

protected:
    void Update() override {
        if (Input::GetMouseButtonDown(0)) pressesOverUI.push_back(EventSystem::IsPointerOverUI());
    }
};

class WidgetTest : public DrawingTest {
protected:
    // The base fixture is set up first, and the canvas must exist before AddButton can use it as
    // the default parent.
    void SetUp() override {
        DrawingTest::SetUp();
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // A button `size` canvas pixels square, centred `at` from the canvas's centre (y up).
    Button* AddButton(const std::string& name, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
        // A null parent means the main canvas; with another parent, `at` counts from that parent's
        // centre.
        GameObject* o = GameObject::Create(name, &(parent ? parent : canvasObject)->transform());
        o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, at, size);
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        // The listener's name is what the console later reports as the button's action. The lambda
        // copies the name, because the parameter is gone by the time of a click.
        b->onClick.AddListener("Count" + name, [this, name] { clicks.push_back(name); });
        return b;
    }

    // Queues a whole press at one point, then runs the frames that deliver it, so clicks and probe
    // entries can be checked on return.
    void Click(Vector2 screen) {
        Input::Queue({Input::Event::Kind::PointerMove, screen});
        Input::Queue({Input::Event::Kind::PointerDown, screen});
        Input::Queue({Input::Event::Kind::PointerUp, screen});
        Frames(2);
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

// The buttons' centres are at screen x 240 - 100 = 140 and 240 + 100 = 340. Both get the same
// press, so only the interactable flag can make the difference.
TEST_F(WidgetTest, AButtonThatIsNotInteractableIgnoresAPressAndLooksDisabled) {
    Button* open = AddButton("Open", {-100, 0}, {80, 80});
    Button* locked = AddButton("Locked", {100, 0}, {80, 80});
    locked->SetInteractable(false);
    Click({140, 400});
    Click({340, 400});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Open"}));
    EXPECT_EQ(locked->GetComponent<Image>()->stateTint(), locked->disabledColor);
    EXPECT_EQ(open->GetComponent<Image>()->stateTint(), open->normalColor);

    locked->SetInteractable(true);
    Click({340, 400});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Open", "Locked"}));
}

// Press and release go into separate frames, so the held state can be checked between them. The
// click must come with the release, not with the press.
TEST_F(WidgetTest, APressShowsThePressedLookUntilReleased) {
    Button* b = AddButton("Play", {0, 0}, {100, 100});
    Input::Queue({Input::Event::Kind::PointerDown, {240, 400}});
    Frames(1);
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(b->GetComponent<Image>()->stateTint(), b->pressedColor);
    EXPECT_TRUE(clicks.empty());
    Input::Queue({Input::Event::Kind::PointerUp, {240, 400}});
    Frames(1);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

// The press lands on the button and the release at (20, 20), far outside its 190..290 span.
TEST_F(WidgetTest, ReleasingAwayFromTheButtonIsNoClick) {
    AddButton("Play", {0, 0}, {100, 100});
    Input::Queue({Input::Event::Kind::PointerDown, {240, 400}});
    Input::Queue({Input::Event::Kind::PointerUp, {20, 20}});
    Frames(2);
    EXPECT_TRUE(clicks.empty());
}

// On screen Under spans x 140..340, Over 190..290 and Popup 300..360, so x 330 lies on both Popup
// and Under, and x 170 on Under alone.
TEST_F(WidgetTest, APressReachesOnlyTheTopmostWidgetAndNotTheWorldBelow) {
    AddButton("Under", {0, 0}, {200, 200});
    AddButton("Over", {0, 0}, {100, 100});  // a later sibling is drawn later, on top
    // A second canvas with a higher order covers the right half of the first.
    GameObject* popupCanvas = GameObject::Create("Popup");
    popupCanvas->AddComponent<Canvas>()->sortingOrder = 1;
    AddButton("Popup", {90, 0}, {60, 60}, popupCanvas);
    auto* probe = GameObject::Create("World")->AddComponent<WorldProbe>();

    Click({240, 400});  // Over, on top of Under
    Click({170, 400});  // only Under
    Click({330, 400});  // the popup's button over Under
    Click({20, 20});    // no widget: the world's
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under", "Popup"}));
    EXPECT_EQ(probe->pressesOverUI, (std::vector<bool>{true, true, true, false}));
}

// Both the inactive button and the label cover the point pressed and come after Under, so either
// would take the press if it still counted as a target.
TEST_F(WidgetTest, HiddenWidgetsAndPlainLabelsLetPressesThrough) {
    AddButton("Under", {0, 0}, {200, 200});
    Button* hidden = AddButton("Hidden", {0, 0}, {100, 100});
    hidden->gameObject().SetActive(false);
    GameObject* label = GameObject::Create("Label", &canvasObject->transform());
    label->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    label->AddComponent<Text>()->raycastTarget = false;
    Click({240, 400});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under"}));
}

// The label covers the button's middle and keeps its default raycastTarget, unlike the label in
// the test before.
TEST_F(WidgetTest, ALabelOnAButtonPassesThePressToIt) {
    Button* b = AddButton("Play", {0, 0}, {100, 60});
    GameObject* label = GameObject::Create("Label", &b->transform());
    label->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {80, 40});
    label->AddComponent<Text>()->SetText("Play");
    Click({240, 400});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

// The expected offsets follow from 80 pixels to a world unit: -200 / 80 = -2.5 across and 360 / 80
// = 4.5 up, both from the camera's new position.
TEST_F(WidgetTest, TheCanvasFollowsTheCameraSoWidgetsHaveWorldPositions) {
    Button* b = AddButton("Corner", {-200, 360}, {40, 40});  // 40 px from the left, 40 px from the top
    camera->transform().SetPosition({1, 20, -10});
    // The canvas needs a frame to catch up with the moved camera before the button's position is
    // read.
    Frames(1);
    Vector3 world = b->transform().position();
    EXPECT_NEAR(world.x, 1 - 2.5f, 1e-4);
    EXPECT_NEAR(world.y, 20 + 4.5f, 1e-4);
    EXPECT_NEAR(world.z, -5, 1e-4);
    Click({40, 40});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Corner"}));
}

// In a 960 pixel window the 480 pixel reference area starts at (960 - 480) / 2 = 240, so the
// button at 40 within it is pressed at 280.
TEST_F(WidgetTest, OnAWideWindowPressesMapToTheCentredReferenceArea) {
    Screen::SetSize(960, 800);
    AddButton("Left", {-200, 0}, {40, 40});
    Click({40, 400});        // beside the reference area: nothing there
    Click({240 + 40, 400});  // the button, moved right with the reference area
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left"}));
}

TEST_F(WidgetTest, TheConsoleListsButtonsWithTheirActionsAndPressesThem) {
    RegisterEngineCommands();
    AddButton("Play", {0, 100}, {100, 60});
    Button* locked = AddButton("Locked", {0, -100}, {100, 60});
    locked->SetInteractable(false);
    GameObject* label = GameObject::Create("Label", &canvasObject->transform());
    label->AddComponent<RectTransform>();
    label->AddComponent<Text>()->SetText("Score 1 200");

    auto buttons = Console::Execute("buttons")["buttons"];
    // The label is not listed. The size is asserted because the lines below index into the array.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]["path"], "Canvas/Play");
    EXPECT_EQ(buttons[0]["action"], "CountPlay");
    EXPECT_EQ(buttons[0]["interactable"], true);
    // 100 canvas pixels above the centre is screen y 400 - 100 = 300.
    EXPECT_EQ(buttons[0]["screen"], Console::Json::array({240.0, 300.0}));
    EXPECT_EQ(buttons[1]["interactable"], false);

    EXPECT_EQ(Console::Execute("find Canvas/Label")["text"], "Score 1 200");
    EXPECT_EQ(Console::Execute("find Canvas/Locked")["interactable"], false);
    EXPECT_EQ(Console::Execute("tree Canvas")["children"][0]["action"], "CountPlay");
    EXPECT_EQ(Console::Execute("press Canvas/Play"), Console::Ok());
    // Pressing a locked button still answers Ok; only the missing entry in clicks shows that
    // nothing happened.
    EXPECT_EQ(Console::Execute("press Canvas/Locked"), Console::Ok());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

// A scroll view 200 pixels wide over content 1000 wide: 800 pixels of travel.
class ScrollTest : public WidgetTest {
protected:
    // The view covers screen x 140..340, and the content starts at its left edge.
    void SetUp() override {
        WidgetTest::SetUp();
        GameObject* view = GameObject::Create("Scroll", &canvasObject->transform());
        view->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* content = GameObject::Create("Content", &view->transform());
        auto* rt = content->AddComponent<RectTransform>();
        // With anchor and pivot both on the left edge, an anchored x of 0 is the start of the
        // travel and -800 its end.
        rt->SetAnchor({0, 0.5f});
        rt->SetPivot({0, 0.5f});
        rt->SetSizeDelta({1000, 200});
        rt->SetAnchoredPosition({0, 0});
        scroll->content = rt;
        scroll->onBeginDrag.AddListener("StartDrag", [this] { events.push_back("begin"); });
        scroll->onEndDrag.AddListener("FinishDrag", [this] { events.push_back("end"); });
        scroll->onValueChanged.AddListener("DragSaver", [this](Vector2 p) {
            events.push_back("value");
            positions.push_back(p.x);
        });
        inContent = AddButton("Level", {-400, 0}, {80, 80}, content);  // on screen at 200..280
    }

    // Presses at the first x, moves through the rest one frame apiece, so that moves are not
    // merged, and releases at the last. The list must not be empty, as front() and back() are
    // read.
    void Drag(std::vector<float> xs) {
        Input::Queue({Input::Event::Kind::PointerDown, {xs.front(), 400}});
        Frames(1);
        for (std::size_t i = 1; i < xs.size(); ++i) {
            Input::Queue({Input::Event::Kind::PointerMove, {xs[i], 400}});
            Frames(1);
        }
        Input::Queue({Input::Event::Kind::PointerUp, {xs.back(), 400}});
        Frames(1);
    }

    ScrollRect* scroll = nullptr;
    Button* inContent = nullptr;
    std::vector<std::string> events;
    std::vector<float> positions;
};

// The 4 px wobble starts no drag. Once it does start, travel counts from the press point: 300 -
// 220 = 80 px, then 300 - 140 = 160 px, out of 800.
TEST_F(ScrollTest, ADragReportsBeginValuesAndEndInOrderAndClickNothing) {
    Drag({300, 296, 220, 140});  // a 4 px wobble, then 160 px to the left
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "value", "value", "end"}));
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_NEAR(positions[0], 80.0f / 800, 1e-4);
    EXPECT_NEAR(positions[1], 160.0f / 800, 1e-4);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.2f, 1e-4);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollTest, TheContentStopsAtEitherEnd) {
    Drag({320, 335});  // dragging right at the start moves nothing
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    // Leaves 80 px of travel, so the 200 px drag below has to be cut off at 1. Setting the
    // position reports a value too, hence the clear.
    scroll->SetHorizontalNormalizedPosition(0.9f);
    events.clear();
    Drag({300, 100});
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "value", "end"}));
}

// A quarter of the 800 px travel puts the content at x -200. The repeated call adds no report, and
// 7 is clamped to 1.
TEST_F(ScrollTest, SettingThePositionMovesTheContentAndReportsOnlyAChange) {
    scroll->SetNormalizedPosition({0.25f, 0});
    scroll->SetNormalizedPosition({0.25f, 0});
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_NEAR(positions[0], 0.25f, 1e-5);
    EXPECT_NEAR(scroll->content->anchoredPosition().x, -200, 1e-3);
    scroll->SetHorizontalNormalizedPosition(7);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
}

// Moving 4 px stays a click, and the scroll view reports nothing.
TEST_F(ScrollTest, AShortPressOnAButtonInTheContentIsAClick) {
    Drag({240, 244});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Level"}));
    EXPECT_TRUE(events.empty());
}

// The view clips presses as well: Far is first pressed at its own centre, 390, beyond the view's
// right edge at 340. Scrolled by 0.25 * 800 = 200 px, that centre is at 190, inside the view.
TEST_F(ScrollTest, ContentOutsideTheViewportTakesNoPress) {
    AddButton("Far", {-250, 0}, {80, 80}, &scroll->content->gameObject());  // 350..430, right of the view
    Click({390, 400});
    EXPECT_TRUE(clicks.empty());
    scroll->SetHorizontalNormalizedPosition(0.25f);  // 200 px to the left: into the view
    Click({190, 400});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Far"}));
}
}
