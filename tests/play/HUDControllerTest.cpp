/*
 * Checks what the HUD shows for a level: its number, the limit counter, the stars and the row of
 * objective cells. The fixture builds the widgets by hand and wires them into HUDController and
 * ObjectiveController. A case sets limits or objectives, adds collected resources to stat, and
 * then calls an init or refresh method, after which texts, sprites and positions are compared. The
 * init call has to come first, because it decides which cells the row holds; refreshing only
 * updates those cells, and finalizing switches them to the totals.
 */
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/GameStat.h"
#include "play/GlobalData.h"
#include "play/HUDController.h"
#include "play/ObjectiveCell.h"
#include "play/ObjectiveController.h"
#include "support/BoardSceneTest.h"

namespace {
// Stand-in pictures: the row only needs to tell them apart.
Sprite Pictures[9];
Sprite Passed{"passed"}, Failed{"failed"}, MovesLabel{"moves"}, TimeLabel{"time"};

// Serves both as the prefab for generated cells and as the builder of the fixed score and egg
// cells, so both kinds have the same parts.
void BuildCell(GameObject& root) {
    // The height of 12 is checked later: laying out the row may change x but must keep y.
    root.AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 12}, {60, 80});
    auto* cell = root.AddComponent<ObjectiveCell>();
    cell->image = GameObject::Create("Image", &root.transform())->AddComponent<Image>();
    // Raised by half a unit so that the picture's position can be told from the cell's own.
    cell->image->transform().SetLocalPosition({0, 0.5f, 0});
    cell->info = GameObject::Create("Info", &root.transform())->AddComponent<Text>();
    cell->infoIcon = GameObject::Create("InfoIcon", &root.transform())->AddComponent<Image>();
    // The icon stays hidden until the cell reaches its final state.
    cell->infoIcon->gameObject().SetActive(false);
    // The pictures are looked up by objective id, so their order here has to match the ids.
    for (Sprite& s : Pictures) cell->ObjectSprites.push_back(&s);
    cell->SpritePassed = &Passed;
    cell->SpriteFailed = &Failed;
}

// The HUD on the board's object, with a row of objective cells and three stars.
class HUDTest : public BoardSceneTest {
protected:
    void SetUp() override {
        BoardSceneTest::SetUp();
        hud = boardObject->GetComponent<HUDController>();
        GameObject* rowObject = GameObject::Create("Row");
        rowObject->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 80});
        row = rowObject->AddComponent<ObjectiveController>();
        row->ObjectiveCellParent = rowObject;
        row->HUDObjectiveCellPrefab = {"Cell", BuildCell};
        // The row spans 400 units centred on 0, so two cells get slots of 200 with centres at -100
        // and 100.
        row->startRegion = -200;
        row->endRegion = 200;
        // The score and egg cells belong to the layout and are not generated; the row shows or
        // hides them as the objectives need.
        for (const char* name : {"ScoreObjective", "EggObjective"}) {
            GameObject* fixed = GameObject::Create(name, &rowObject->transform());
            BuildCell(*fixed);
            (std::string(name) == "ScoreObjective" ? row->ScoreObjective : row->EggObjective) = fixed->GetComponent<ObjectiveCell>();
        }
        hud->objectiveController = row;
        for (int i = 0; i < 3; ++i) {
            GameObject* star = GameObject::Create("Star");
            // Each star has its own x, which later tells whose effect is whose.
            star->transform().SetPosition({float(i), 4, -5});
            star->SetActive(false);
            hud->Stars.push_back(star);
        }
        hud->LevelDisplay = GameObject::Create("Level")->AddComponent<Text>();
        hud->LimitCounter = GameObject::Create("Limit")->AddComponent<Text>();
        hud->LimitLabel = GameObject::Create("Label")->AddComponent<Image>();
        // Moves first and time second, in the order of the limit types 0 and 1.
        hud->LimitLabelSprites = {&MovesLabel, &TimeLabel};
    }

    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (ObjectiveCell* cell : row->ObjectiveCells) ids.push_back(cell->ObjectiveID);
        return ids;
    }
    // Horizontal place of a cell within the row, measured from its anchor.
    static float X(ObjectiveCell* cell) { return cell->GetComponent<RectTransform>()->anchoredPosition().x; }

    // Effect holders playing "GetStar", wherever the pool left them.
    std::vector<GameObject*> StarEffects() const {
        std::vector<GameObject*> found;
        // Effects are gathered in the order of the scene's roots, and the star case relies on that
        // order to pair them with the stars.
        for (const auto& root : SceneManager::activeScene()->roots())
            if (auto* animator = root->GetComponent<Animator>(); animator && root->activeSelf() && animator->currentState() == "GetStar")
                found.push_back(root.get());
        return found;
    }

    HUDController* hud = nullptr;
    ObjectiveController* row = nullptr;
};

TEST(HUDTime, CountsShowAsMinutesAndSeconds) {
    const struct {
        int count;
        // Minutes are not carried over into hours, so 6000 seconds take three digits: 100:00.
        const char* shown;
    } cases[] = {{0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {75, "01:15"}, {125, "02:05"}, {6000, "100:00"}};
    for (const auto& c : cases) EXPECT_EQ(HUDController::ConvertCountToTime(c.count), c.shown) << c.count;
}

TEST_F(HUDTest, ATimeLevelShowsItsClockAndTheTimeLabel) {
    stat->SetLimit({GameStat::LIMIT_SECONDS, 60, 0, 0, 0, 5});
    GlobalData::SetCurrentLevel(7);
    hud->InitStatus();
    hud->InitLimit();
    EXPECT_EQ(hud->LevelDisplay->text(), "7");
    // The counter shows more than the limit in the row: 60 seconds appear as 75, which is 01:15,
    // and 20 moves appear as 25.
    EXPECT_EQ(hud->LimitCounter->text(), "01:15");
    EXPECT_EQ(hud->LimitLabel->sprite(), &TimeLabel);

    stat->SetLimit({GameStat::LIMIT_MOVES, 20, 0, 0, 0, 5});
    hud->InitLimit();
    EXPECT_EQ(hud->LimitCounter->text(), "25");
    EXPECT_EQ(hud->LimitLabel->sprite(), &MovesLabel);

    // A level without a limit leaves the counter as it stands.
    stat->SetLimit({2, 20, 0, 0, 0, 5});
    hud->InitLimit();
    EXPECT_EQ(hud->LimitCounter->text(), "25");
    // Puts the shared level number back for the tests that follow.
    GlobalData::SetCurrentLevel(29);
}

TEST_F(HUDTest, AScoreJumpingTwoThresholdsLightsTwoStarsEachWithItsEffect) {
    stat->SetLimit({GameStat::LIMIT_MOVES, 20, 100, 200, 300, 5});
    // 250 passes the thresholds at 100 and 200 but not the one at 300, so a single refresh has to
    // light two stars.
    stat->AddResource(GameStat::MonsterType::SCORE, 250);
    hud->RefreshObjective();
    EXPECT_TRUE(hud->Stars[0]->activeSelf());
    EXPECT_TRUE(hud->Stars[1]->activeSelf());
    EXPECT_FALSE(hud->Stars[2]->activeSelf());
    EXPECT_EQ(hud->currentStarCount, 2);
    auto effects = StarEffects();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_FLOAT_EQ(effects[0]->transform().position().x, 0);
    EXPECT_FLOAT_EQ(effects[1]->transform().position().x, 1);
    // The effect is placed at its star but 0.1 lower in z, -5.1 against -5.
    EXPECT_FLOAT_EQ(effects[0]->transform().position().z, -5.1f);

    hud->RefreshObjective();  // nothing new reached: no new effect
    EXPECT_EQ(StarEffects().size(), 2u);
}

TEST_F(HUDTest, ColourCellsShareTheRowInEqualSlotsInIdOrder) {
    // The place in the list is the objective id, and a zero gets no cell: the 10 is blue and the
    // 12 is red.
    SetObjectives({10, 0, 0, 12});
    row->InitObjectives();
    ASSERT_EQ(Ids(), (std::vector<int>{GameStat::MonsterType::BLUE, GameStat::MonsterType::RED}));
    EXPECT_FLOAT_EQ(X(row->ObjectiveCells[0]), -100);
    EXPECT_FLOAT_EQ(X(row->ObjectiveCells[1]), 100);
    EXPECT_EQ(row->ObjectiveCells[0]->GetComponent<RectTransform>()->anchoredPosition().y, 12);  // kept
    EXPECT_EQ(row->ObjectiveCells[1]->image->sprite(), &Pictures[GameStat::MonsterType::RED]);
    EXPECT_EQ(row->ObjectiveCells[1]->info->text(), "12");

    // A rebuild replaces the generated cells.
    SetObjectives({0, 5});
    row->InitObjectives();
    EXPECT_EQ(Ids(), (std::vector<int>{GameStat::MonsterType::GREEN}));
    // A single cell owns the whole span from -200 to 200 and so sits at its centre, 0.
    EXPECT_FLOAT_EQ(X(row->ObjectiveCells[0]), 0);
}

TEST_F(HUDTest, TheScoreOrEggCellEndsTheRow) {
    // Purple needs 3 and eggs 2, so the egg cell takes the second of two slots.
    SetObjectives({0, 0, 3, 0, 0, 0, 0, 2});
    row->InitObjectives();
    EXPECT_EQ(Ids(), (std::vector<int>{GameStat::MonsterType::PURPLE, GameStat::MonsterType::EGG}));
    EXPECT_EQ(row->ObjectiveCells[1], row->EggObjective);
    EXPECT_FLOAT_EQ(X(row->EggObjective), 100);  // the last slot
    EXPECT_TRUE(row->EggObjective->gameObject().activeSelf());

    // Score and eggs are both asked for here, but only one of them can close the row: the score
    // wins and the egg cell is hidden.
    SetObjectives({0, 0, 3, 0, 0, 1000, 0, 2});
    row->InitObjectives();
    EXPECT_EQ(Ids(), (std::vector<int>{GameStat::MonsterType::PURPLE, GameStat::MonsterType::SCORE}));
    EXPECT_FALSE(row->EggObjective->gameObject().activeSelf());
    // With no egg cell in the row there is nothing to fly to, and a fixed point is returned
    // instead.
    Vector3 fallback = hud->GetObjectiveCollectPos(GameStat::MonsterType::EGG);
    EXPECT_EQ(fallback.x, 0);
    EXPECT_EQ(fallback.y, 4);
    EXPECT_EQ(fallback.z, -5);
    // A collected piece flies to the cell's picture.
    Vector3 purple = hud->GetObjectiveCollectPos(GameStat::MonsterType::PURPLE);
    // The half unit is the offset BuildCell gives the picture, so the target is the picture and
    // not the cell's origin.
    EXPECT_FLOAT_EQ(purple.y, row->ObjectiveCells[0]->transform().position().y + 0.5f);

    // Alone, the score cell stays where the layout put it.
    SetObjectives({0, 0, 0, 0, 0, 1000});
    row->InitObjectives();
    EXPECT_FLOAT_EQ(X(row->ScoreObjective), 0);
    stat->AddResource(GameStat::MonsterType::SCORE, 350);
    row->RefreshObjective(true);
    // The score cell shows progress against the target, whereas colour cells count down what is
    // left.
    EXPECT_EQ(row->ScoreObjective->info->text(), "350/1000");
}

TEST_F(HUDTest, AnObjectiveCountsDownThenTurnsFinalOnceAndTheFailureViewShowsTheTotals) {
    SetObjectives({12});
    row->InitObjectives();
    ObjectiveCell* cell = row->ObjectiveCells[0];
    // Stops one short of the target, so the text runs from 11 down to 1 and the cell must still be
    // open afterwards.
    for (int collected = 1; collected <= 11; ++collected) {
        stat->AddResource(GameStat::MonsterType::BLUE, 1);
        row->RefreshObjective(true);
        EXPECT_EQ(cell->info->text(), std::to_string(12 - collected));
    }
    EXPECT_FALSE(cell->Finalized);
    stat->AddResource(GameStat::MonsterType::BLUE, 1);
    row->RefreshObjective(true);
    EXPECT_TRUE(cell->Finalized);
    EXPECT_FALSE(cell->info->gameObject().activeSelf());
    EXPECT_TRUE(cell->infoIcon->gameObject().activeSelf());
    EXPECT_EQ(cell->infoIcon->sprite(), &Passed);
    // Collecting goes on past the target: the cell keeps its 0, but stat now holds 14, and that is
    // the total the failure view shows.
    stat->AddResource(GameStat::MonsterType::BLUE, 2);
    row->RefreshObjective(true);
    EXPECT_EQ(cell->info->text(), "0");  // final cells are left alone

    row->FinalizeAllObjective();
    EXPECT_EQ(cell->info->text(), "14/12");
    EXPECT_TRUE(cell->info->gameObject().activeSelf());
    EXPECT_EQ(cell->infoIcon->sprite(), &Passed);
}

TEST_F(HUDTest, TheFailureViewMarksMissedObjectives) {
    // Red needs 10 and gets 3, candy needs 4 and gets exactly 4, so the same view has to show one
    // failed and one passed cell.
    SetObjectives({0, 0, 0, 10, 0, 0, 0, 0, 4});
    stat->AddResource(GameStat::MonsterType::RED, 3);
    stat->AddResource(GameStat::MonsterType::CANDY, 4);
    row->InitObjectives();
    row->RefreshObjective(false);
    row->FinalizeAllObjective();
    ASSERT_EQ(Ids(), (std::vector<int>{GameStat::MonsterType::RED, GameStat::MonsterType::CANDY}));
    EXPECT_EQ(row->ObjectiveCells[0]->info->text(), "3/10");
    EXPECT_EQ(row->ObjectiveCells[0]->infoIcon->sprite(), &Failed);
    EXPECT_EQ(row->ObjectiveCells[1]->info->text(), "4/4");
    EXPECT_EQ(row->ObjectiveCells[1]->infoIcon->sprite(), &Passed);
}

// None of the cell's pointers or pictures are set here. Each call must still do its bookkeeping:
// the id comes from the second argument of InitCell, and the final state is recorded without an
// icon to show it.
TEST_F(HUDTest, ACellWithoutWidgetsSkipsThem) {
    GameObject* object = GameObject::Create("Bare");
    auto* cell = object->AddComponent<ObjectiveCell>();
    cell->InitCell(5, 3);
    cell->SetNumber(4, true, 9);
    cell->SetFinalState(false, true);
    EXPECT_EQ(cell->ObjectiveID, 3);
    EXPECT_TRUE(cell->Finalized);
}
}
