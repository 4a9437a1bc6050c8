/*
 * Walks a group's button list and gives each button the next level number through
 * SelectLevel::SetLevel, then lets LevelSelectScene go on through FinishedSetup.
 */
#include "menus/LevelSelectSetup.h"

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/ui/Button.h"
#include "menus/LevelSelectScene.h"
#include "menus/SelectLevel.h"

int LevelSelectSetup::BtnCounter = 0;

void LevelSelectSetup::ResetAllValue() {
    BtnCounter = 0;
    LevelSelectScene::FinishedSetup = false;
    LevelSelectScene::StarCounter = 0;
}

void LevelSelectSetup::Start() { StartCoroutine(StartLoad()); }

Routine LevelSelectSetup::StartLoad() {
    for (Button* button : ButtonList) {
        // An empty entry uses up no number.
        if (!button) continue;
        if (BtnCounter >= MAXLEVEL) {
            button->gameObject().SetActive(false);
            continue;
        }
        // Counted before the SelectLevel check, so a button without one still takes its number and
        // the later buttons keep theirs.
        ++BtnCounter;
        if (SelectLevel* select = button->GetComponent<SelectLevel>())
            select->SetLevel(BtnCounter);
        else
            Log::Warning("Level button \"" + button->gameObject().name() + "\" has no SelectLevel: level " +
                         std::to_string(BtnCounter) + " shows nothing");
    }
    LevelSelectScene::FinishedSetup = true;
    co_await WaitForNextFrame{};
}
