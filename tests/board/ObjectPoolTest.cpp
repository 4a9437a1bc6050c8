/*
 * Follows pooled board objects through their cycle: taken from the pool active, returned inactive
 * under its holder, and handed out again. Each kind has a list of its own that holds objects only
 * while they wait for reuse. The other cases cover what a return resets, what happens to objects
 * the pool did not make, and an effect that returns itself when its clip ends.
 */
#include "BoardTest.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/render/SpriteRenderer.h"

TEST_F(BoardTest, PoolMakesNamedObjectsAndReusesReturnedOnes) {
    struct Case {
        GameObject* (*get)(ObjectPool&);
        const char* name;
        std::vector<Ref<GameObject>>& (*list)(ObjectPool&);
    };
    // Lambdas without captures convert to the plain function pointers in Case. The list getters
    // return auto& so that the checks see the pool's own list and not a copy.
    const Case cases[] = {
        {[](ObjectPool& p) { return p.GetMonster(); }, "Monster", [](ObjectPool& p) -> auto& { return p.MonsterPoolList; }},
        {[](ObjectPool& p) { return p.GetEffectHolder(); }, "AnimEffect", [](ObjectPool& p) -> auto& { return p.AnimEffectList; }},
        {[](ObjectPool& p) { return p.GetConnectLine(); }, "ConnectLine", [](ObjectPool& p) -> auto& { return p.ConnectLinePoolList; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* made = c.get(*pool);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name(), c.name);
        EXPECT_TRUE(made->activeSelf());
        pool->ReturnObjectToPool(made);
        EXPECT_FALSE(made->activeSelf());
        EXPECT_EQ(made->transform().parent(), pool->Holder);
        // Stops the test here if the list is empty, since the next line reads element 0.
        ASSERT_EQ(c.list(*pool).size(), 1u);
        EXPECT_EQ(c.list(*pool)[0].get(), made);
        EXPECT_EQ(c.get(*pool), made);
        EXPECT_TRUE(made->activeSelf());
        // Taking an object must also remove it from the list, or the next caller would get the
        // same one.
        EXPECT_TRUE(c.list(*pool).empty());
    }
}

TEST_F(BoardTest, ReturnedEffectHolderIsParkedFarAway) {
    GameObject* holder = pool->GetEffectHolder();
    holder->transform().SetPosition({1, 2, 3});
    pool->ReturnObjectToPool(holder);
    Vector3 at = holder->transform().position();
    EXPECT_EQ(at, (Vector3{9999, 9999, 0}));
    EXPECT_EQ(holder->transform().parent(), pool->Holder);
}

TEST_F(BoardTest, ReusedPieceStandsUprightAgain) {
    auto* piece = pool->GetMonster()->GetComponent<MonsterController>();
    piece->mainSprite->transform().SetEulerAngles({0, 0, 135});
    pool->ReturnObjectToPool(&piece->gameObject());
    // The upright check means something only if this is the very piece that was turned by 135
    // degrees.
    ASSERT_EQ(pool->GetMonster(), &piece->gameObject());
    EXPECT_EQ(piece->mainSprite->transform().eulerAngles(), Vector3::zero());
}

TEST_F(BoardTest, PoolDestroysWhatItDidNotMake) {
    // The Ref turns false once its object is destroyed, so it can be tested after the object has
    // gone.
    Ref<GameObject> stranger = GameObject::Create("Stranger");
    pool->ReturnObjectToPool(stranger);
    Frames(1);
    EXPECT_FALSE(stranger);
    EXPECT_TRUE(pool->MonsterPoolList.empty());
    EXPECT_TRUE(pool->AnimEffectList.empty());
}

TEST_F(BoardTest, OneShotEffectPutsItselfBackWhenItsClipEnds) {
    GameObject* holder = pool->GetEffectHolder();
    auto* animator = holder->GetComponent<Animator>();
    animator->Play("Splash");
    // The animator is moved on by hand, with no frames run, far enough to pass the end of the
    // clip.
    animator->Advance(5);
    EXPECT_FALSE(holder->activeSelf());
    ASSERT_EQ(pool->AnimEffectList.size(), 1u);
    EXPECT_EQ(pool->AnimEffectList[0].get(), holder);
}
