/*
 * Checks how local and world values follow from each other as objects gain, move with and lose a
 * parent. The tests start from the same two roots: a parent at (2, 3, 0), turned 90 degrees about
 * z and scaled by 2, and a child at (1, 0, 0), turned 30 degrees. A child's world point is its
 * local one scaled, turned and then shifted by the parent. SetParent works out new local values to
 * keep the world ones, unless its second argument is false.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "support/EngineTest.h"

namespace {
// Turning goes through floating-point sines and cosines, so exact equality would fail on values
// such as 0.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        parent = GameObject::Create("Parent");
        parent->transform().SetPosition({2, 3, 0});
        parent->transform().SetLocalEulerAngles({0, 0, 90});
        parent->transform().SetLocalScale({2, 2, 1});
        child = GameObject::Create("Child");
        child->transform().SetPosition({1, 0, 0});
        child->transform().SetLocalEulerAngles({0, 0, 30});
    }
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(TransformTest, WorldPositionIsDerivedThroughParentScaleRotationAndPosition) {
    child->transform().SetParent(&parent->transform(), false);
    // The local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and shifted by (2, 3)
    // to (2, 5). The angles add up: 90 + 30 = 120.
    ExpectNear(child->transform().position(), {2, 5, 0});
    ExpectNear(child->transform().eulerAngles(), {0, 0, 120});
    ExpectNear(child->transform().lossyScale(), {2, 2, 1});
    ExpectNear(parent->transform().InverseTransformPoint(child->transform().position()), {1, 0, 0});
}

TEST_F(TransformTest, SetParentKeepingTheWorldPositionChangesTheLocalValues) {
    child->transform().SetParent(&parent->transform());
    EXPECT_EQ(child->parent(), parent);
    ExpectNear(child->transform().position(), {1, 0, 0});
    ExpectNear(child->transform().eulerAngles(), {0, 0, 30});
    ExpectNear(child->transform().lossyScale(), {1, 1, 1});
    // The same steps backwards: (1, 0) - (2, 3) = (-1, -3), turned by -90 degrees it is (-3, 1),
    // and halved (-1.5, 0.5).
    ExpectNear(child->transform().localPosition(), {-1.5f, 0.5f, 0});
    ExpectNear(child->transform().localScale(), {0.5f, 0.5f, 1});

    parent->transform().SetPosition({0, 0, 0});
    // The parent moved by (-2, -3) and the child moves with it, from (1, 0) to (-1, -3).
    ExpectNear(child->transform().position(), {-1, -3, 0});
}

TEST_F(TransformTest, SetParentWithoutKeepingTheWorldPositionKeepsTheLocalValues) {
    child->transform().SetParent(&parent->transform(), false);
    ExpectNear(child->transform().localPosition(), {1, 0, 0});
    ExpectNear(child->transform().localEulerAngles(), {0, 0, 30});
}

TEST_F(TransformTest, BackToTheRootsKeepsTheWorldPosition) {
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetParent(nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(parent->transform().childCount(), 0);
    // Without a parent the local values are the world ones, so they take over the position, angle
    // and scale the child had under its parent.
    ExpectNear(child->transform().localPosition(), {2, 5, 0});
    ExpectNear(child->transform().localEulerAngles(), {0, 0, 120});
    ExpectNear(child->transform().localScale(), {2, 2, 1});
}

TEST_F(TransformTest, ChildrenAreFoundByNameAndIndexInTheOrderTheyJoined) {
    GameObject* second = GameObject::Create("Second");
    child->transform().SetParent(&parent->transform());
    second->transform().SetParent(&parent->transform());
    EXPECT_EQ(parent->transform().childCount(), 2);
    EXPECT_EQ(parent->transform().GetChild(0), &child->transform());
    EXPECT_EQ(parent->transform().GetChild(1), &second->transform());
    // An index past the last child gives null, as a name that is not found does.
    EXPECT_EQ(parent->transform().GetChild(2), nullptr);
    EXPECT_EQ(parent->transform().Find("Second"), &second->transform());
    EXPECT_EQ(parent->transform().Find("Missing"), nullptr);
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnDescendantsChild) {
    child->transform().SetParent(&parent->transform());
    // Accepting this would close a loop of parents, so the call leaves both links as they were.
    parent->transform().SetParent(&child->transform());
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_TRUE(Log::Contains("own child"));
}

TEST_F(TransformTest, AZeroScaleParentDoesNotPoisonTheChildWithInfinities) {
    parent->transform().SetLocalScale({0, 0, 1});
    // Keeping the world position means dividing by the parent's scale, which is 0 in x and y here;
    // the local position must still come out finite.
    child->transform().SetParent(&parent->transform());
    Vector3 local = child->transform().localPosition();
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y));
}
}  // namespace
