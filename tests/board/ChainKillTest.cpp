/*
 * Sets up small boards, kills one piece with KillMonsterAt and checks the whole reaction: the
 * cells left, the points, the order of sounds, and where collected pieces go. Board codes are two
 * digits, the kind and then the colour or, for ice, the hits left; they differ from the codes in
 * map files. The board, score and sounds are checked straight after the call, while flights to the
 * objectives need frames to pass before the resource counts change. Pointers to pieces are taken
 * before the kill, since the cell no longer leads to them afterwards.
 */
#include <string>
#include <vector>

#include "board/MapController.h"
#include "board/MonsterController.h"
#include "board/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "play/GameStat.h"
#include "support/BoardSceneTest.h"

namespace {

using Clips = std::vector<std::string>;

class ChainKill : public BoardSceneTest {
protected:
    // The effect holders playing `state` now.
    std::vector<GameObject*> Effects(const std::string& state) {
        // Only active top-level objects whose animator is in the given state count, so a holder
        // that is switched off is passed over even if its state still matches.
        std::vector<GameObject*> found;
        for (const auto& root : boardObject->scene()->roots())
            if (auto* animator = root->GetComponent<Animator>())
                if (root->activeSelf() && animator->currentState() == state) found.push_back(root.get());
        return found;
    }
};

TEST_F(ChainKill, MonsterRingedByIceChipsEveryBlockOnce) {
    SetBoard({".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. 73 .. .. ..",
              ".. 73 11 73 .. ..",
              ".. .. 73 .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. .."});
    // With -1 the piece scores its own PointSeed, 100 unless a test or a blast has changed it.
    // Other tests pass 300 to force the points instead.
    map->KillMonsterAt(3, 2, -1);
    EXPECT_EQ(Board()[2], ".. .. 72 .. .. ..");
    EXPECT_EQ(Board()[3], ".. 72 .. 72 .. ..");
    EXPECT_EQ(Board()[4], ".. .. 72 .. .. ..");
    // The four neighbours are chipped before the monster itself dies, so its blast sounds last.
    // Chipping earns nothing, which leaves the score at the monster's 100.
    EXPECT_EQ(Sounds(), (Clips{"sfxIce", "sfxIce", "sfxIce", "sfxIce", "sfxBlast"}));
    EXPECT_EQ(Score(), 100);
    EXPECT_TRUE(At(2, 2)->MarkedToKill) << "a chipped block keeps its mark until the refill";
}

struct LastHitCase {
    const char* name;
    int candyObjective;
    bool flies;
};

class LastIceHit : public ChainKill, public testing::WithParamInterface<LastHitCase> {};

TEST_P(LastIceHit, BreaksAndFliesToCandyOrSplashes) {
    SetBoard({".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. 71 11 .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. .."});
    // The ninth number is the candy objective, read back below as resource 8. At 0 the broken
    // block has nothing to fly to.
    SetObjectives({0, 0, 0, 0, 0, 0, 0, 0, GetParam().candyObjective});
    MonsterController* ice = At(3, 1);
    map->KillMonsterAt(3, 2, -1);

    EXPECT_EQ(At(3, 1), nullptr);
    EXPECT_EQ(ice->ObjectColor(), 0);
    ASSERT_NE(ice->mainSprite->sprite(), nullptr);
    EXPECT_EQ(ice->mainSprite->sprite()->name, "ice_0") << "redrawn with no hits left before it breaks";
    // The monster and the broken block score 100 each.
    EXPECT_EQ(Score(), 200);
    // A block that is only chipped sounds sfxIce alone. The last hit puts the block's own sfxBlast
    // before it, and the monster's blast still comes last.
    EXPECT_EQ(Sounds(), (Clips{"sfxBlast", "sfxIce", "sfxBlast"}));
    // Checked before any frame runs: a block on its way to the objective is still active, while a
    // splashed one has already been switched off.
    EXPECT_EQ(ice->gameObject().activeSelf(), GetParam().flies);
    Frames(120);
    EXPECT_FALSE(ice->gameObject().activeSelf());
    EXPECT_EQ(stat->GetResource(8), GetParam().flies ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Objectives, LastIceHit,
                         testing::Values(LastHitCase{"CandyWanted", 5, true}, LastHitCase{"NoCandy", 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

struct CollectCase {
    const char* name;
    int kind;
    int colour;
    int resource;  // -1: counts for nothing, splashes
};

class Collection : public ChainKill, public testing::WithParamInterface<CollectCase> {};

TEST_P(Collection, APieceFliesToTheObjectiveItCountsFor) {
    // Every objective is wanted, so a piece that splashes does so because its kind counts for
    // nothing, not because its objective is 0.
    SetObjectives({1, 1, 1, 1, 1, 1, 1, 1, 1});
    MonsterController* piece = Place(7, 0, GetParam().kind, GetParam().colour);
    map->KillMonsterAt(7, 0, -1);
    EXPECT_EQ(piece->gameObject().activeSelf(), GetParam().resource >= 0) << "in flight, or splashed";
    Frames(120);
    for (int id = 0; id < 9; ++id) {
        if (id == GameStat::MonsterType::SCORE) continue;
        EXPECT_EQ(stat->GetResource(id), id == GetParam().resource ? 1 : 0) << "resource " << id;
    }
}

// A monster counts under its own colour, so colour 2 goes to resource 2. Minerals, ice and eggs
// have one resource each whatever their colour: the mineral of colour 4 still counts as CRYSTAL.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Collection,
    testing::Values(CollectCase{"Monster", MonsterController::KIND_MONSTER, 2, 2},
                    CollectCase{"Mineral", MonsterController::KIND_MINERAL, 4, GameStat::MonsterType::CRYSTAL},
                    CollectCase{"Ice", MonsterController::KIND_ICE, 1, GameStat::MonsterType::CANDY},
                    CollectCase{"Egg", MonsterController::KIND_EGG, 0, GameStat::MonsterType::EGG},
                    CollectCase{"Bomb", MonsterController::KIND_BOMB, 2, -1},
                    CollectCase{"HorizontalBlitz", MonsterController::KIND_H_BLITZ, 2, -1},
                    CollectCase{"VerticalBlitz", MonsterController::KIND_V_BLITZ, 2, -1},
                    CollectCase{"Shovel", MonsterController::KIND_SHOVEL, 2, -1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ChainKill, BombAmongEightMonstersScoresDoubleAndLeavesLast) {
    SetBoard({".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. 10 11 12 .. ..",
              ".. 13 20 14 .. ..",
              ".. 10 11 12 .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. .."});
    MonsterController* bomb = At(3, 2);
    // A value other than the default shows whose points are doubled. Victims score twice the
    // bomb's 150, so the total is 150 + 8 x 300 = 2550; doubling their own 100 would give 1750.
    bomb->PointSeed = 150;
    // Kept now, because the bomb goes back to the pool during the kill and the blast has to be
    // compared with where it stood.
    const Vector3 bombPosition = bomb->transform().position();
    map->KillMonsterAt(3, 2, -1);

    for (int r = 2; r <= 4; ++r) EXPECT_EQ(Board()[r], ".. .. .. .. .. ..");
    EXPECT_EQ(Score(), 2550);
    Clips expected{"sfxBomb"};
    // Nine blasts: the eight victims and the bomb itself.
    expected.insert(expected.end(), 9, "sfxBlast");
    EXPECT_EQ(Sounds(), expected);
    ASSERT_FALSE(pool->MonsterPoolList.empty());
    EXPECT_EQ(pool->MonsterPoolList.back().get(), &bomb->gameObject()) << "the bomb dies after its victims";
    auto blasts = Effects("BombBlast");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->transform().position(), bombPosition);
}

TEST_F(ChainKill, CornerBombHitsItsThreeNeighbours) {
    SetBoard({"20 11 12 13 14 10",
              "11 12 13 14 10 11",
              "12 13 14 10 11 12",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. .."});
    map->KillMonsterAt(0, 0, -1);
    // Cells 0-1, 1-0 and 1-1 are the only neighbours on the board, and the places outside it are
    // skipped. Row 2 lies beyond the bomb's reach and stays whole.
    EXPECT_EQ(Board()[0], ".. .. 12 13 14 10");
    EXPECT_EQ(Board()[1], ".. .. 13 14 10 11");
    EXPECT_EQ(Board()[2], "12 13 14 10 11 12");
    EXPECT_EQ(Score(), 100 + 3 * 200);
}

TEST_F(ChainKill, BombBesideHorizontalBlitzClearsTheRowAtFourTimesItsPoints) {
    SetBoard({".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. 10 11 12 .. ..",
              "13 14 20 31 10 11",
              ".. 12 13 14 .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. .."});
    // The PointSeed values are read after these pieces have left the board. They still hold the
    // points each piece died with, because nothing has taken the pieces from the pool again.
    MonsterController* farLeft = At(3, 0);
    MonsterController* beforeBlitz = At(3, 1);
    MonsterController* blitz = At(3, 3);
    MonsterController* right = At(3, 5);
    MonsterController* below = At(4, 3);
    map->KillMonsterAt(3, 2, -1);

    for (int r = 2; r <= 4; ++r) EXPECT_EQ(Board()[r], ".. .. .. .. .. ..");
    EXPECT_EQ(blitz->PointSeed, 200);
    EXPECT_EQ(farLeft->PointSeed, 400);
    EXPECT_EQ(right->PointSeed, 400);
    EXPECT_EQ(beforeBlitz->PointSeed, 200) << "killed by the bomb before the blitz fired";
    EXPECT_EQ(below->PointSeed, 200);
    // Points double at each step of the reaction: the bomb's 100 makes 200 for the blitz, and the
    // blitz's 200 makes 400 for what it hits. Its row has only columns 0, 4 and 5 left to clear,
    // so the sum is 100 + 1600 + 1200 = 2900.
    EXPECT_EQ(Score(), 100 + 8 * 200 + 3 * 400) << "the bomb, seven monsters and the blitz at 200, three at 400";
    EXPECT_EQ(Effects("BlitzHExecute").size(), 1u);
    EXPECT_EQ(Effects("BlitzHExecute")[0]->transform().position().x, 0.f);
}

TEST_F(ChainKill, BlitzLeavesMineralShovelAndEggWithDoubledPoints) {
    SetBoard({".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              "30 52 63 80 11 12",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. .."});
    MonsterController* mineral = At(3, 1);
    MonsterController* shovel = At(3, 2);
    MonsterController* egg = At(3, 3);
    map->KillMonsterAt(3, 0, -1);

    // The blast passes over the three pieces it can't kill and still takes the monsters behind
    // them in columns 4 and 5.
    EXPECT_EQ(Board()[3], ".. 52 63 80 .. ..");
    // The doubled points are set even on pieces that survive the blast, so they stay on the piece
    // after the reaction.
    for (MonsterController* piece : {mineral, shovel, egg}) EXPECT_EQ(piece->PointSeed, 200);
    EXPECT_EQ(Score(), 100 + 2 * 200);
    EXPECT_EQ(Sounds(), (Clips{"sfxBlitz", "sfxBlast", "sfxBlast", "sfxBlast"}));
}

TEST_F(ChainKill, BlastSkipsAMarkedChainMemberThatDiesInItsOwnTurn) {
    SetBoard({".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              "30 11 11 11 11 11",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. .."});
    // The blitz carries a mark too, which must not stop it from firing when its own turn comes.
    // Only the marked monster in column 4 is left out of the blast.
    At(3, 0)->MarkedToKill = true;
    At(3, 4)->MarkedToKill = true;
    map->KillMonsterAt(3, 0, -1);
    EXPECT_EQ(Board()[3], ".. .. .. .. 11 ..");
    // A skipped piece doesn't get the doubled points either, so its own kill below scores a plain
    // 100.
    EXPECT_EQ(At(3, 4)->PointSeed, 100);
    map->KillMonsterAt(3, 4, -1);
    EXPECT_EQ(Board()[3], ".. .. .. .. .. ..");
    // The blitz scores 100, the monsters in columns 1, 2, 3 and 5 score 200 each, and the marked
    // one adds 100, which makes 1000.
    EXPECT_EQ(Score(), 100 + 4 * 200 + 100);
}

TEST_F(ChainKill, ForcedPointsBreakAThreeHitIceBlockOutright) {
    SetBoard({".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. 73 .. .. ..",
              ".. 73 73 73 .. ..",
              ".. .. 73 .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. .."});
    // Forced points take the block off the board whatever hits it has left, and replace its own
    // 100 in the score. No sfxIce sounds, as nothing is chipped.
    map->KillMonsterAt(3, 2, 300);
    EXPECT_EQ(Board()[3], ".. 73 .. 73 .. ..") << "an ice block chips nothing around it";
    EXPECT_EQ(Board()[2], ".. .. 73 .. .. ..");
    EXPECT_EQ(Score(), 300);
    EXPECT_EQ(Sounds(), (Clips{"sfxBlast"}));
}

TEST_F(ChainKill, ABlitzHitByAFinishStarFiresOnce) {
    SetBoard({".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              "10 11 32 13 14 10",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. .."});
    map->KillMonsterAt(3, 2, 300);
    EXPECT_EQ(Board()[3], ".. .. .. .. .. ..");
    // The forced 300 is doubled like a piece's own points, so each of the five monsters scores 600
    // and the total is 3300.
    EXPECT_EQ(Score(), 300 + 5 * 600);
    Clips expected{"sfxBlitz"};
    // Five victims and the blitz itself. A second firing would show as another sfxBlitz.
    expected.insert(expected.end(), 6, "sfxBlast");
    EXPECT_EQ(Sounds(), expected);
}

TEST_F(ChainKill, AnIceBlockLosesOneHitPerReactionEvenWhenTwoBlastsReachIt) {
    // The bomb's list holds the vertical blitz before the ice block; the blitz's column reaches
    // the block first.
    SetBoard({".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. 10 11 12 .. ..",
              ".. 13 20 41 .. ..",
              ".. 10 11 73 .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. .."});
    map->KillMonsterAt(3, 2, -1);
    // The block lies both in the square around the bomb and in the blitz's column 3. Two hits
    // would leave 71 and sound sfxIce twice.
    EXPECT_EQ(Board()[4], ".. .. .. 72 .. ..");
    int iceHits = 0;
    for (const std::string& clip : Sounds()) iceHits += clip == "sfxIce";
    EXPECT_EQ(iceHits, 1);
}

TEST_F(ChainKill, EmptyAndBlockedCellsDoNothing) {
    SetBoard({"## .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. ..",
              ".. .. .. .. .. .."});
    // The blocked cell is tried with forced points and the empty one with -1, so neither form of
    // the call may score or sound without a piece.
    map->KillMonsterAt(0, 0, 300);
    map->KillMonsterAt(5, 5, -1);
    EXPECT_EQ(Score(), 0);
    EXPECT_TRUE(Sounds().empty());
}

}  // namespace
