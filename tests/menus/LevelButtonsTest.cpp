/*
 * Builds maps out of bare button groups and checks how stored progress turns into playable
 * buttons, lit stars and the static values the map scene works from. Visit does each build: it
 * empties the world, restarts the numbering, creates the groups and runs a frame, after which the
 * buttons have their numbers and states. Preferences and statics that should count must therefore
 * be set before Visit and results read after it. A new Visit replaces the buttons, so pointers
 * from an earlier one must not be kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/LevelSelectScene.h"
#include "menus/LevelSelectSetup.h"
#include "menus/MenuTest.h"
#include "menus/SelectLevel.h"
#include "progress/PlayerPrefs.h"

namespace {
// A map of button groups, as the layout builds one: each button with its number, its star
// container and three stars, standing one unit above the last.
class LevelButtonsTest : public MenuTest {
protected:
    // The old pointers are dropped along with the world they point into. ResetAllValue has to come
    // before the new groups, because the numbering runs on from group to group and would otherwise
    // carry on from the last visit.
    void Visit(std::vector<int> groupSizes) {
        buttons.clear();
        World::Reset();
        LevelSelectSetup::ResetAllValue();
        World::BeginConstruction();
        float height = 0;
        for (int size : groupSizes) {
            auto* setup = GameObject::Create("Group")->AddComponent<LevelSelectSetup>();
            for (int k = 0; k < size; ++k) {
                GameObject* object = GameObject::Create("Button", &setup->transform());
                // The height keeps counting across groups, so level n stands at y = n - 1.
                object->transform().SetLocalPosition({0, height++, 0});
                auto* button = object->AddComponent<Button>();
                auto* select = object->AddComponent<SelectLevel>();
                select->MapName = GameObject::Create("Number", &object->transform())->AddComponent<Text>();
                select->StarContainer = GameObject::Create("Stars", &object->transform());
                for (auto& star : select->Stars) star = GameObject::Create("Star", &select->StarContainer->transform());
                setup->ButtonList.push_back(button);
                buttons.push_back(select);
            }
        }
        World::EndConstruction();
        Frames(1);
    }
    // Levels count from 1 and the vector from 0, so the level must lie between 1 and the number of
    // buttons last built.
    SelectLevel* Level(int level) const { return buttons[std::size_t(level - 1)]; }
    bool Playable(int level) const { return Level(level)->GetComponent<Button>()->interactable(); }
    bool ShowsStars(int level) const { return Level(level)->StarContainer->activeSelf(); }
    // Reads the stars' own flags, so the result does not depend on whether their container is
    // shown.
    int StarsLit(int level) const {
        int lit = 0;
        for (GameObject* star : Level(level)->Stars) lit += star->activeSelf() ? 1 : 0;
        return lit;
    }

    std::vector<SelectLevel*> buttons;
};

TEST_F(LevelButtonsTest, AnEmptyStoreUnlocksOnlyLevelOne) {
    Visit({24, 24});
    EXPECT_TRUE(LevelSelectScene::FinishedSetup);
    EXPECT_TRUE(Playable(1));
    EXPECT_TRUE(ShowsStars(1));
    EXPECT_EQ(StarsLit(1), 0);
    EXPECT_EQ(LevelSelectScene::HighestButton.get(), &Level(1)->gameObject());
    EXPECT_EQ(LevelSelectScene::StarCounter, 0);
    for (int level = 2; level <= 48; ++level) {
        EXPECT_FALSE(Playable(level)) << level;
        EXPECT_FALSE(ShowsStars(level)) << level;
    }
    // Level 30 is the sixth button of the second group: 30 - 24 = 6.
    EXPECT_EQ(Level(30)->ID, 30) << "numbering runs on across groups";
    EXPECT_EQ(Level(30)->MapName->text(), "30");
}

TEST_F(LevelButtonsTest, AHigherUnlockedLevelIsTheHighestButtonEvenWithLockedOnesBelow) {
    PlayerPrefs::SetBool("LevelUnlocked-10", true);
    PlayerPrefs::SetBool("LevelUnlocked-1", false);  // level 1 is always open
    PlayerPrefs::SetInt("LevelStar-1", 3);
    PlayerPrefs::SetInt("LevelStar-10", 5);
    PlayerPrefs::SetInt("LevelStar-4", 2);  // a locked level's stars count for nothing
    Visit({24});
    EXPECT_TRUE(Playable(1));
    EXPECT_TRUE(Playable(10));
    // An unlocked level 10 does not open the ones below it.
    for (int level = 2; level <= 9; ++level) EXPECT_FALSE(ShowsStars(level)) << level;
    EXPECT_EQ(LevelSelectScene::HighestButton.get(), &Level(10)->gameObject());
    EXPECT_EQ(StarsLit(1), 3);
    EXPECT_EQ(StarsLit(10), 3) << "more than three stored shows three";
    // 3 + 5 = 8: level 10 adds its stored 5 although three stars show, and locked level 4 adds
    // nothing.
    EXPECT_EQ(LevelSelectScene::StarCounter, 8) << "the whole stored value counts";
    EXPECT_TRUE(LevelSelectScene::needUpdateStarCounterDisplay);
}

TEST_F(LevelButtonsTest, ButtonsPastTheLastLevelAreHiddenAndGetNoLevel) {
    // 130 buttons meet 120 levels, so the cut falls inside the second group: its first 20 buttons
    // get a level and its last 10 are hidden.
    Visit({100, 30});
    EXPECT_EQ(LevelSelectSetup::BtnCounter, 120);
    EXPECT_TRUE(Level(120)->gameObject().activeSelf());
    EXPECT_EQ(Level(120)->ID, 120);
    for (int k = 121; k <= 130; ++k) {
        EXPECT_FALSE(Level(k)->gameObject().activeSelf()) << k;
        EXPECT_EQ(Level(k)->MapName->text(), "") << k;
    }
}

TEST_F(LevelButtonsTest, SelectingRemembersTheLevelSavesItAndQueuesItsDialog) {
    PlayerPrefs::SetBool("LevelUnlocked-7", true);
    PlayerPrefs::SetInt("LevelStar-7", 2);
    PlayerPrefs::SetInt("LevelHighScore-7", 4321);
    Visit({24});
    Level(7)->Select();

    EXPECT_EQ(PlayerPrefs::GetInt("LastVisitedLevel"), 7);
    EXPECT_NE(SavedFile().find("LastVisitedLevel"), std::string::npos) << "written to disk at once";
    // The selection lands in three places: the stored preference, the file on disk and the static
    // fields that the map and its dialog use.
    EXPECT_EQ(LevelSelectScene::LastVisit, 7);
    EXPECT_TRUE(LevelSelectScene::needShowPlayDialog);
    EXPECT_EQ(LevelSelectScene::QueuedLevel, 7);
    EXPECT_EQ(LevelSelectScene::QueuedStar, 2);
    EXPECT_EQ(LevelSelectScene::QueuedHighScore, 4321);

    // The second visit has to find the selected level's place again. It is compared with the
    // rebuilt button and also with the plain number 7 - 1 = 6, so a wrongly placed button cannot
    // hide a wrong location.
    Visit({24});
    EXPECT_EQ(LevelSelectScene::LastVisitLoc.y, Level(7)->transform().position().y);
    EXPECT_EQ(LevelSelectScene::LastVisitLoc.y, 6);
}

TEST_F(LevelButtonsTest, AWonLevelMarksTheButtonsTheMarkerSlidesBetween) {
    // The start is the button before the new level, 9 - 1 = 8. This test stores no unlock for
    // either, so the two marks come from NewUnlockedLevel alone.
    LevelSelectScene::NewUnlockedLevel = 9;
    Visit({24});
    EXPECT_EQ(LevelSelectScene::LastButton.get(), &Level(8)->gameObject());
    EXPECT_EQ(LevelSelectScene::NewButton.get(), &Level(9)->gameObject());
}
}
