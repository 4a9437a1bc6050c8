/*
 * Checks the two steps that turn a tap into an object: Camera converts between screen pixels and
 * world positions, and Physics2D::OverlapPoint picks the collider under a world point. Each test
 * builds its own small scene and compares results worked out by hand. Camera::main and
 * OverlapPoint search the objects alive at that moment, so what was created, disabled or destroyed
 * earlier in a test, and in what order, decides the answer.
 */
#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/EngineTest.h"

namespace {
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Screen x and y are pixels from the top left, with y growing downwards. Screen z is the distance
// ahead of the camera: with the camera at z -10, a screen z of 10 lands on world z 0.
struct ScreenPoint {
    Vector3 camera;
    Vector3 screen;
    Vector3 world;
};

// EngineTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ScreenToWorldTest : public EngineTest, public testing::WithParamInterface<ScreenPoint> {};

// 480 × 800 pixels and an orthographic size of 5: the view is 6 × 10 units, 80 pixels a unit.
TEST_P(ScreenToWorldTest, ConvertsBothWaysAndRoundTrips) {
    Screen::SetSize(480, 800);
    GameObject* eye = GameObject::Create("MainCamera");
    eye->transform().SetPosition(GetParam().camera);
    Camera* camera = eye->AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), camera);

    // For the pixel (320, 200), x is (320 - 240) / 80 = 1 and y is (400 - 200) / 80 = 2.5; the
    // camera's own position is then added.
    ExpectNear(camera->ScreenToWorldPoint(GetParam().screen), GetParam().world);
    ExpectNear(camera->WorldToScreenPoint(GetParam().world), GetParam().screen);
    ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(GetParam().screen)), GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(Points, ScreenToWorldTest,
                         testing::Values(ScreenPoint{{0, 0, -10}, {240, 400, 10}, {0, 0, 0}},
                                         ScreenPoint{{0, 0, -10}, {0, 0, 10}, {-3, 5, 0}},
                                         ScreenPoint{{0, 0, -10}, {480, 800, 10}, {3, -5, 0}},
                                         ScreenPoint{{0, 0, -10}, {320, 200, 10}, {1, 2.5f, 0}},
                                         ScreenPoint{{1, -2, -10}, {240, 400, 0}, {1, -2, -10}},
                                         ScreenPoint{{1, -2, -10}, {0, 800, 10}, {-2, -7, 0}}));

TEST_F(EngineTest, MainCameraIsTheFirstEnabledOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = GameObject::Create("First")->AddComponent<Camera>();
    Camera* second = GameObject::Create("Second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    Destroy(&second->gameObject());
    // Destroy is carried out as the engine steps, so the camera is checked only after one.
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

class OverlapPointTest : public EngineTest {
protected:
    // The position is set after parenting and is a world position, while size is in the object's
    // own units and grows with its scale.
    BoxCollider2D* Box(const char* name, Vector3 at, Vector2 size = {1, 1}, Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->transform().SetPosition(at);
        auto* box = object->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
};

TEST_F(OverlapPointTest, PicksTheLowestZAndOfEqualZTheOneMadeLast) {
    BoxCollider2D* back = Box("Back", {0, 0, 1}, {4, 4});
    BoxCollider2D* middle = Box("Middle", {0, 0, 0}, {2, 2});
    BoxCollider2D* front = Box("Front", {0.5f, 0, 0}, {1, 1});
    // All three boxes cover this point. Middle and Front share the lowest z, and Front was made
    // later. At x -0.75 Front, which spans 0 to 1, is out of the way.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}), front);
    EXPECT_EQ(Physics2D::OverlapPoint({-0.75f, 0}), middle);
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 1.9f}), back);
    EXPECT_EQ(Physics2D::OverlapPoint({2.1f, 0}), nullptr);
}

TEST_F(OverlapPointTest, OfEqualZTheOneMadeLastWinsWhereverItSitsInTheTree) {
    BoxCollider2D* holder = Box("Holder", {0, 0, 0});
    Box("Later", {0, 0, 0});
    // As a child of Holder it comes before Later in a walk down the tree, so only the order of
    // creation makes it win.
    BoxCollider2D* newest = Box("Newest", {0, 0, 0}, {1, 1}, &holder->transform());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), newest);
}

TEST_F(OverlapPointTest, SkipsDisabledCollidersAndInactiveObjects) {
    BoxCollider2D* under = Box("Under", {0, 0, 1});
    BoxCollider2D* disabled = Box("Disabled", {0, 0, 0});
    BoxCollider2D* hidden = Box("Hidden", {0, 0, -1});
    // Both boxes lie in front of Under and would win by their z if they weren't skipped.
    disabled->SetEnabled(false);
    hidden->gameObject().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), under);
}

TEST_F(OverlapPointTest, TheBoxScalesAndShiftsWithItsObject) {
    GameObject* parent = GameObject::Create("Board");
    parent->transform().SetLocalScale({2, 2, 1});
    BoxCollider2D* cell = Box("Cell", {1, 1, 0}, {1, 1}, &parent->transform());
    // The parent's scale doubles both size and offset: the box is 2 × 2 around (2, 1), so x runs
    // from 1 to 3 and y from 0 to 2. Unscaled it would miss (2.9, 1.9), and without the offset it
    // would cover (0.4, 1).
    cell->offset = {0.5f, 0};
    EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 1.9f}), cell);
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 1}), nullptr);
}
}  // namespace
