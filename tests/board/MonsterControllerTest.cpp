/*
 * Follows single pieces through their life outside a full board: being set up, selected, killed,
 * and counted at an objective. A piece is made at a chosen spot, one call is made on it, and the
 * test then looks at its picture, effect objects, sounds and resource counts. Kills take two
 * paths: a splash returns the piece to the pool inside the call, while a collected piece flies
 * first and is counted on arrival. The sound record is shared, so it is emptied before a test
 * compares it.
 */
#include <string>

#include "BoardTest.h"
#include "audio/GameSounds.h"
#include "board/MovingQueue.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "play/GameStat.h"
#include "play/HUDController.h"

namespace {
constexpr float EPS = 1e-4f;
}

class MonsterControllerTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Taking the sounds empties the record, so the exact lists compared later hold nothing
        // from the set-up.
        GameSounds::TakePlayed();
        stat = game->GetComponent<GameStat>();
        Frames(1);  // a frame has passed, so moves step by 1/60 s
    }
    GameStat* stat = nullptr;
};

// The steps run on one piece, so -1 refers to what the step before left behind: {8, -1} keeps
// colour 2 from {-1, 2}. The points and the kill mark are spoiled once, before the first step,
// which shows that even a plain redraw resets them.
TEST_F(MonsterControllerTest, InitObjectKeepsKindOrColourGivenMinusOne) {
    MonsterController* piece = MakePiece(MonsterController::KIND_MONSTER, 3);
    piece->PointSeed = 250;
    piece->MarkedToKill = true;
    struct Step {
        int kind, colour;
        int wantKind, wantColour;
        const char* picture;
    };
    const Step steps[] = {
        {-1, -1, 1, 3, "monster_3"},  // redraw only
        {-1, 2, 1, 2, "monster_2"},
        {8, -1, 8, 2, "egg"},  // an egg keeps the colour it had
        {7, 1, 7, 1, "ice_1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.picture);
        piece->InitObject(s.kind, s.colour);
        EXPECT_EQ(piece->ObjectID(), s.wantKind);
        EXPECT_EQ(piece->ObjectColor(), s.wantColour);
        EXPECT_EQ(PictureOf(*piece), s.picture);
        EXPECT_EQ(piece->PointSeed, 100);
        EXPECT_FALSE(piece->MarkedToKill);
    }
}

TEST_F(MonsterControllerTest, SpecialsCarryTheirEffectAtItsOffset) {
    struct Case {
        int kind;
        Vector3 offset;
        const char* state;
    };
    const Case cases[] = {
        {MonsterController::KIND_BOMB, {0.228f, 0.262f, -0.1f}, "BombBurn"},
        {MonsterController::KIND_H_BLITZ, {0, 0.044f, -0.1f}, "BlitzH"},
        {MonsterController::KIND_V_BLITZ, {0, 0, -0.1f}, "BlitzV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        MonsterController* piece = MakePiece(c.kind, 1);
        GameObject* effect = piece->effectController;
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->activeSelf());
        // The effect hangs under the sprite, not under the piece itself, so the offsets in the
        // table are local to the sprite.
        EXPECT_EQ(effect->transform().parent(), &piece->mainSprite->transform());
        Vector3 at = effect->transform().localPosition();
        EXPECT_NEAR(at.x, c.offset.x, EPS);
        EXPECT_NEAR(at.y, c.offset.y, EPS);
        EXPECT_NEAR(at.z, c.offset.z, EPS);
        EXPECT_EQ(effect->GetComponent<Animator>()->currentState(), c.state);
    }
    EXPECT_FALSE(MakePiece(MonsterController::KIND_SHOVEL, 0)->effectController);
}

// Selection shows in different ways: a monster changes its picture, a bomb keeps the same one, and
// a mineral switches on a separate effect object. Deselecting must undo both kinds of change.
TEST_F(MonsterControllerTest, SelectionSwapsOnlyAMonstersPicture) {
    MonsterController* monster = MakePiece(MonsterController::KIND_MONSTER, 4);
    MonsterController* bomb = MakePiece(MonsterController::KIND_BOMB, 4);
    MonsterController* mineral = MakePiece(MonsterController::KIND_MINERAL, 4);
    for (MonsterController* p : {monster, bomb, mineral}) p->OnSelected();
    EXPECT_EQ(PictureOf(*monster), "monster_selected_4");
    EXPECT_EQ(PictureOf(*bomb), "bomb_4");
    EXPECT_TRUE(mineral->selectedEffectController->activeSelf());
    for (MonsterController* p : {monster, bomb, mineral}) p->OnDeselected();
    EXPECT_EQ(PictureOf(*monster), "monster_4");
    EXPECT_FALSE(mineral->selectedEffectController->activeSelf());
}

TEST_F(MonsterControllerTest, ASplashReturnsThePieceAndItsEffectAtOnce) {
    MonsterController* bomb = MakePiece(MonsterController::KIND_BOMB, 0, {1, 2, 0});
    // Held apart from the piece because the kill clears the piece's own pointer. Without this
    // handle the test could not follow the pooled object into its next use as the splash.
    Ref<GameObject> fuse = bomb->effectController;
    bomb->OnKilled(false, {});

    EXPECT_FALSE(bomb->gameObject().activeSelf());
    EXPECT_EQ(bomb->transform().parent(), pool->Holder);
    EXPECT_FALSE(bomb->effectController);
    EXPECT_EQ(GameSounds::TakePlayed(), std::vector<std::string>{"sfxBlast"});
    // The fuse went back to the pool and came straight out again as the splash, at the piece.
    ASSERT_TRUE(fuse);
    EXPECT_TRUE(fuse->activeSelf());
    EXPECT_EQ(fuse->GetComponent<Animator>()->currentState(), "Splash");
    EXPECT_NEAR(fuse->transform().position().x, 1, EPS);
    EXPECT_NEAR(fuse->transform().position().y, 2, EPS);
}

TEST_F(MonsterControllerTest, ACollectedPieceFliesAtOneAndAHalfTenthsOfASecondPerUnit) {
    // The order of the numbers is that of the resource ids, so this asks for three of resource 0,
    // which a monster of colour 0 counts towards.
    stat->SetObjective({3, 0, 0, 0, 0, 0, 0, 0, 0});
    MonsterController* piece = MakePiece(MonsterController::KIND_MONSTER, 0, {0, 2, 0});
    piece->OnKilled(true, HUDController::DEFAULT_COLLECT_POSITION);

    // The kill puts the piece at this depth within the call. The 18 frames below match the 2 units
    // in y alone, so the jump in z adds nothing to the flight time.
    float z = Camera::main()->transform().position().z + MonsterController::FLIGHT_DEPTH_FROM_CAMERA;
    EXPECT_NEAR(piece->transform().position().z, z, EPS);
    // 17 frames are about 0.283 s, just short of the 0.3 s flight: the piece is still out and
    // nothing is counted, which shows that the count waits for the arrival and not the kill.
    Frames(17);
    EXPECT_TRUE(piece->gameObject().activeSelf());
    EXPECT_EQ(stat->GetResource(0), 0);
    Frames(1);  // 2 units take 0.3 s, 18 frames
    EXPECT_FALSE(piece->gameObject().activeSelf());
    EXPECT_EQ(stat->GetResource(0), 1);
    EXPECT_NEAR(piece->transform().position().y, 4, EPS);
}

// A monster counts for its colour, but minerals, ice and eggs count for their kind whatever colour
// they have: the mineral of colour 1 adds to CRYSTAL, not to resource 1. Each case uses another
// resource, so a count of 1 holds without a reset in between.
TEST_F(MonsterControllerTest, ArrivalCountsWhatThePieceStandsFor) {
    struct Case {
        int kind, colour, resource;
        bool eggSound;
    };
    const Case cases[] = {
        {MonsterController::KIND_MONSTER, 3, GameStat::MonsterType::RED, false},
        {MonsterController::KIND_MINERAL, 1, GameStat::MonsterType::CRYSTAL, false},
        {MonsterController::KIND_ICE, 0, GameStat::MonsterType::CANDY, false},
        {MonsterController::KIND_EGG, 2, GameStat::MonsterType::EGG, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        // Already at the objective: the flight ends inside the call.
        MonsterController* piece = MakePiece(c.kind, c.colour, {1, 1, 0});
        piece->OnKilled(true, {1, 1, 0});
        EXPECT_EQ(stat->GetResource(c.resource), 1);
        EXPECT_FALSE(piece->gameObject().activeSelf());
        // The arrival came inside the call, before the blast of the death itself.
        auto expected = c.eggSound ? std::vector<std::string>{"sfxEggCollect", "sfxBlast"} : std::vector<std::string>{"sfxBlast"};
        EXPECT_EQ(GameSounds::TakePlayed(), expected);
    }
    MonsterController* bomb = MakePiece(MonsterController::KIND_BOMB, 0, {1, 1, 0});
    bomb->OnKilled(true, {1, 1, 0});
    for (int id = 0; id < GameStat::RESOURCE_COUNT; ++id) EXPECT_LE(stat->GetResource(id), 1);
}

TEST_F(MonsterControllerTest, ADeadMineralSpinsAndItsDirtIsDestroyed) {
    MonsterController* mineral = MakePiece(MonsterController::KIND_MINERAL, 0, {0, 0, 0});
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where a plain
    // pointer would dangle.
    Ref<GameObject> dirt = mineral->effectController;
    mineral->OnKilled(true, {0, 3, 0});
    EXPECT_TRUE(mineral->mainSpriteAnimation->IsPlaying("MonsterSpin"));
    // One frame is enough for the dirt to be gone, while the mineral's flight of 3 units would
    // take 0.45 s: the dirt does not wait for the arrival.
    Frames(1);
    EXPECT_FALSE(dirt);
}
