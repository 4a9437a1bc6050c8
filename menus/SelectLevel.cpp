/*
 * Turns the number handed out by LevelSelectSetup into the button's look, read from the saved
 * progress. On the way it leaves in LevelSelectScene's static fields the buttons, the position and
 * the stars from which the scene places its marker and total.
 */
#include "menus/SelectLevel.h"

#include <string>

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/LevelSelectScene.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

void SelectLevel::SetLevel(int id) {
    ID = id;
    if (MapName) MapName->SetText(std::to_string(ID));
    GameObject* self = &gameObject();
    if (ID == LevelSelectScene::LastVisit) LevelSelectScene::LastVisitLoc = transform().position();
    if (LevelSelectScene::NewUnlockedLevel != -1) {
        // With level 8 newly unlocked, button 7 becomes the start of the marker's slide and button
        // 8 its goal.
        if (LevelSelectScene::NewUnlockedLevel == ID + 1) LevelSelectScene::LastButton = self;
        if (LevelSelectScene::NewUnlockedLevel == ID) LevelSelectScene::NewButton = self;
    }

    Button* button = GetComponent<Button>();
    // Level 1 is open without any saved entry, so a new player has a level to start with.
    const bool unlocked = ID == 1 || PlayerPrefs::GetBool(ProgressKeys::LevelUnlocked(ID), false);
    if (button) button->SetInteractable(unlocked);
    // Without a Button component the level shows as locked, whatever is saved.
    const bool playable = button && button->interactable();
    if (MapName) MapName->SetStateTint(playable ? Color::white() : LOCKED_NUMBER_TINT);
    if (playable) {
        if (StarContainer) StarContainer->SetActive(true);
        LevelSelectScene::HighestButton = self;
        const int stars = PlayerPrefs::GetInt(ProgressKeys::LevelStar(ID), 0);
        LevelSelectScene::AddStar(stars);
        for (int i = 0; i < int(Stars.size()); ++i)
            if (Stars[std::size_t(i)]) Stars[std::size_t(i)]->SetActive(i < stars);
    } else if (StarContainer) {
        StarContainer->SetActive(false);
    }
}

void SelectLevel::Select() {
    PlayerPrefs::SetInt(ProgressKeys::LAST_VISITED_LEVEL, ID);
    PlayerPrefs::Flush();
    // The next visit's SetLevel finds this ID and records where the marker is to stand.
    LevelSelectScene::LastVisit = ID;
    LevelSelectScene::InitPlayDialog(ID);
}
