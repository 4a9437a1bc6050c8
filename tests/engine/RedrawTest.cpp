/*
 * Counts the frames presented while setters run, to tell a write that changes something from one
 * that doesn't. The fixture builds a small scene of canvas widgets, a sprite and a text mesh, and
 * lets it settle. Each case then goes through three stretches: repeating the current values,
 * making one change, and repeating the values again. The scene is shared by the cases and isn't
 * reset between them, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Redraw.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {
// The window is drawn only when something visible changed: a setter given the value already
// there asks for no frame, and one given a new value does. A component that places, moves or
// recolours something every frame the same way costs nothing.
class RedrawTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Renderer::InstallDrawPhase();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        widget = GameObject::Create("Widget", &canvas->transform());
        rect = widget->AddComponent<RectTransform>();
        rect->Place({0.5f, 0.5f}, {10, 20}, {200, 100});
        GameObject::Create("Child", &widget->transform())->AddComponent<RectTransform>()->SetAnchorMin({0, 0});
        image = widget->AddComponent<Image>();
        label = GameObject::Create("Label", &widget->transform())->AddComponent<Text>();
        label->SetText("12");
        GameObject* piece = GameObject::Create("Piece");
        sprite = piece->AddComponent<SpriteRenderer>();
        mesh = GameObject::Create("Score")->AddComponent<TextMesh>();
        mesh->SetText("300");
        // Building the scene asks for drawing itself. These frames use that up, so it isn't
        // counted against the first case.
        Frames(2);
    }
    // Calls everyFrame before each frame and returns how many of those frames were presented, as
    // the difference of a running total. The result lies between 0 and `frames` if a frame
    // presents at most once.
    long PresentsOver(int frames, const std::function<void()>& everyFrame) {
        long before = Renderer::framesPresented();
        for (int i = 0; i < frames; ++i) {
            everyFrame();
            Frames(1);
        }
        return Renderer::framesPresented() - before;
    }

    GameObject* widget = nullptr;
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
    SpriteRenderer* sprite = nullptr;
    TextMesh* mesh = nullptr;
};

TEST_F(RedrawTest, SettingWhatIsAlreadyThereDrawsNothingAndAChangeDrawsOnce) {
    struct Case {
        const char* what;
        std::function<void()> same;
        std::function<void()> changed;
    };
    // Each `same` writes back what is there now; each `changed` writes something new.
    Transform& at = widget->transform();
    // The lambdas read the getters when they run, not when the table is built. After a change,
    // `same` therefore writes the new value: the label goes from "12" to "123", and "123" is then
    // what gets repeated. They hold references to the local `at` and to the fixture, so they must
    // not outlive this test.
    const std::vector<Case> cases = {
        {"place a widget", [&] { rect->Place(rect->anchorMin(), rect->anchoredPosition(), rect->sizeDelta()); },
         [&] { rect->Place(rect->anchorMin(), rect->anchoredPosition(), rect->sizeDelta() + Vector2{20, 0}); }},
        {"anchor and pivot", [&] { rect->SetAnchorMin(rect->anchorMin()), rect->SetPivot(rect->pivot()); },
         [&] { rect->SetPivot(rect->pivot() * 0.5f); }},
        {"move", [&] { at.SetLocalPosition(at.localPosition()); },
         [&] { at.SetLocalPosition(at.localPosition() + Vector3{1, 2, 0}); }},
        {"activate", [&] { widget->SetActive(widget->activeSelf()); }, [&] { widget->SetActive(!widget->activeSelf()); }},
        {"recolour an image", [&] { image->SetColor(image->color()); }, [&] { image->SetColor({1, 0, 0, 1}); }},
        {"retext a label", [&] { label->SetText(label->text()); }, [&] { label->SetText(label->text() + "3"); }},
        {"recolour a sprite", [&] { sprite->SetColor(sprite->color()); }, [&] { sprite->SetColor({0, 1, 0, 1}); }},
        {"restyle a text mesh",
         [&] {
             // The setters are joined in one callback, so a single one that asks for a frame
             // without need fails the case.
             mesh->SetCharacterSize(mesh->characterSize()), mesh->SetAnchor(mesh->anchor());
             mesh->SetSortingOrder(mesh->sortingOrder());
         },
         [&] { mesh->SetCharacterSize(mesh->characterSize() * 2); }},
    };
    // Changes stay in place for later cases. "activate" leaves the widget inactive, so the image
    // and label cases run on a hidden widget and still expect one frame for their change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PresentsOver(60, c.same), 0);
        // Lets the change through in the first of the 30 frames only. The other 29 touch nothing,
        // so a total of 1 shows both that the change was drawn and that it didn't keep the window
        // redrawing.
        bool once = true;
        EXPECT_EQ(PresentsOver(30, [&] {
                      if (once) c.changed();
                      once = false;
                  }),
                  1);
        // Repeating the new value must be as free as repeating the old one, which fails if a
        // setter compares against a stale value.
        EXPECT_EQ(PresentsOver(60, c.same), 0) << "after the change";
    }
}
}
