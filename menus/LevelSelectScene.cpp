/*
 * Each frame Update acts on requests that other code leaves in the static fields: stale star text,
 * a pending slide of the marker, a queued play dialog. Start clears the counters, and apart from
 * the star text nothing happens until the button groups have set FinishedSetup. From then on
 * FinishPositioning runs each frame until the marker has its final place, taking the camera, the
 * background and the map page along. The dialog also waits for the slide to end, so it never opens
 * over a moving marker.
 */
#include "menus/LevelSelectScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ads/ThirdPartyLibs.h"
#include "audio/MusicHandOver.h"
#include "board/MovingQueue.h"
#include "engine/core/Catalogue.h"
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/routines/Waits.h"
#include "engine/ui/Text.h"
#include "menus/EndingScene.h"
#include "menus/FakeLoadingController.h"
#include "menus/LevelSelectPageControl.h"
#include "menus/LevelSelectSetup.h"
#include "menus/SelectLevel.h"
#include "play/GameStat.h"
#include "play/GlobalData.h"
#include "play/ObjectiveController.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

bool LevelSelectScene::FinishedSetup = false;
int LevelSelectScene::StarCounter = 0;
bool LevelSelectScene::needUpdateStarCounterDisplay = false;
int LevelSelectScene::LastVisit = -1;
Vector3 LevelSelectScene::LastVisitLoc;
int LevelSelectScene::NewUnlockedLevel = -1;
Ref<GameObject> LevelSelectScene::LastButton;
Ref<GameObject> LevelSelectScene::NewButton;
// Each playable button overwrites this as it is numbered, so it ends as the last playable one.
Ref<GameObject> LevelSelectScene::HighestButton;

// These limit the camera's height and are also the span over which PlaceBackground measures its
// drift.
float LevelSelectScene::maxCam = 101;
float LevelSelectScene::minCam = -1;
int LevelSelectScene::QueuedLevel = 0;
int LevelSelectScene::QueuedStar = 0;
int LevelSelectScene::QueuedHighScore = 0;
bool LevelSelectScene::needShowPlayDialog = false;
bool LevelSelectScene::needUpdateMoveSquirrelIcon = false;

void LevelSelectScene::InitPlayDialog(int level) {
    needShowPlayDialog = true;
    // The level is limited before the two reads below, so the stars and score belong to the level
    // shown: 121 becomes 120 and reads the record of 120.
    QueuedLevel = std::min(level, MAX_LEVEL);
    QueuedStar = PlayerPrefs::GetInt(ProgressKeys::LevelStar(QueuedLevel), 0);
    QueuedHighScore = PlayerPrefs::GetInt(ProgressKeys::LevelHighScore(QueuedLevel), 0);
}

// Only marks the text as stale, so a whole map of buttons adding their stars costs one text change
// in the next Update.
void LevelSelectScene::AddStar(int s) {
    StarCounter += s;
    needUpdateStarCounterDisplay = true;
}

void LevelSelectScene::Start() {
    // Has to come before any group numbers its buttons: a later reset would clear FinishedSetup
    // again and Update would keep waiting for it.
    LevelSelectSetup::ResetAllValue();
    GlobalData::LoadLevelData();
    FinishedPositioning = false;
    const std::string finished = EndingScene::FinishedLine();
    if (FinishedBadge) FinishedBadge->SetActive(!finished.empty());
    if (FinishedText) FinishedText->SetText(finished);
    MusicHandOver::ToMenuMusic();
    if (ThirdPartyLibs* ads = ThirdPartyLibs::instance) ads->ShowBanner();
}

void LevelSelectScene::Update() {
    // Without a display the flag stays set, so the text is still written once there is one.
    if (needUpdateStarCounterDisplay && StarCounterDisplay) {
        needUpdateStarCounterDisplay = false;
        StarCounterDisplay->SetText(std::to_string(StarCounter));
    }
    if (FinishedSetup) {
        // The slide must start before FinishPositioning below: with FinishedMoveSquirrelIcon still
        // true, that method would put the marker straight on the new button and drop the pending
        // level.
        if (needUpdateMoveSquirrelIcon) {
            needUpdateMoveSquirrelIcon = false;
            StartCoroutine(MoveIcon());
        }
        if (Input::GetKeyDown(KeyCode::Escape)) {
            if (ConfirmPlayMenu && ConfirmPlayMenu->activeSelf())
                ClosePlayDialog();
            else
                GoToHomeScene();
        }
        if (!FinishedPositioning) FinishPositioning();
    }
    if (needShowPlayDialog && FinishedSetup && FinishedMoveSquirrelIcon) {
        needShowPlayDialog = false;
        ShowPlayDialog();
    }
}

void LevelSelectScene::SetCameraHeight(float height) {
    const float clamped = std::clamp(height, minCam, maxCam);
    Vector3 at = transform().position();
    transform().SetPosition({at.x, clamped, at.z});
    PlaceBackground(clamped);
}

// The background follows the camera plus a drift that grows from 0 at minCam to maxBg - minBg at
// maxCam. With limits -1 and 101, a camera at 50 is 51/102 = half way, so half of the drift is
// added. The caller passes a clamped height, which keeps the share within 0..1.
void LevelSelectScene::PlaceBackground(float c) {
    if (!BackgroundContainer) return;
    Vector3 at = BackgroundContainer->transform().position();
    const float height = c + (c - minCam) / (maxCam - minCam) * (maxBg - minBg);
    BackgroundContainer->transform().SetPosition({at.x, height, at.z});
}

void LevelSelectScene::PlaceIconAbove(GameObject* button) {
    if (MovingIcon && button) MovingIcon->transform().SetPosition(button->transform().position() + ICON_OFFSET);
}

// With no new level this places the marker once, on the last visited level or else the highest
// playable one. With a new level it runs each frame of the slide, keeping camera and page on the
// marker, and settles the state on arrival.
void LevelSelectScene::FinishPositioning() {
    if (NewUnlockedLevel != -1 && !NewButton && FinishedMoveSquirrelIcon) {
        Log::Warning("The map has no button for the unlocked level " + std::to_string(NewUnlockedLevel) +
                     ": the marker does not slide");
        // Clearing the level sends this same call into the branch below, so the marker still gets
        // an ordinary place.
        NewUnlockedLevel = -1;
    }
    if (NewUnlockedLevel == -1) {
        if (MovingIcon) {
            if (LastVisit == -1)
                PlaceIconAbove(HighestButton);
            else
                MovingIcon->transform().SetPosition(LastVisitLoc + ICON_OFFSET);
        }
        FinishedPositioning = true;
        if (MovingIcon) SetCameraHeight(MovingIcon->transform().position().y);
        ShowIconPage();
        return;
    }
    // A slide cut short by leaving the map ends on its level at the next visit.
    if (FinishedMoveSquirrelIcon) PlaceIconAbove(NewButton);
    if (MovingIcon) SetCameraHeight(MovingIcon->transform().position().y);
    ShowIconPage();
    // Stays false during the slide, which makes Update call again next frame.
    FinishedPositioning = FinishedMoveSquirrelIcon;
    if (!FinishedPositioning) return;
    NewUnlockedLevel = -1;
    // The level reached now counts as the last visited, so the next visit puts the marker there.
    if (SelectLevel* arrived = NewButton ? NewButton->GetComponent<SelectLevel>() : nullptr) LastVisit = arrived->ID;
}

// Picks the page from a point ahead of a sliding marker, never beyond its goal: with 4 units left
// and a look-ahead of 1 the point lies a quarter of the way on, with 0.5 left it is the goal
// itself.
void LevelSelectScene::ShowIconPage() {
    if (!pageControl || !MovingIcon) return;
    Vector3 ahead = MovingIcon->transform().position();
    if (!FinishedMoveSquirrelIcon && NewButton) {
        const Vector3 way = NewButton->transform().position() + ICON_OFFSET - ahead;
        const float left = Vector3::Distance(way, Vector3::zero());
        // At the goal the distance is 0 and must not be divided by.
        if (left > 0) ahead += way * (std::min(left, pageLookAhead) / left);
    }
    const int page = pageControl->PageAt(ahead);
    // Acts only when the marker's page changes, so repeated calls neither restart the snap nor
    // pull back a player who has dragged to another page.
    if (page == iconPage) return;
    if (iconPage == -1)
        pageControl->JumpToPage(page);
    else
        pageControl->SnapToPage(page);
    iconPage = page;
}

// Starts the marker on the previous level's button and sends it to the new one. While
// FinishedMoveSquirrelIcon is false, the play dialog is held back and FinishPositioning keeps
// following.
Routine LevelSelectScene::MoveIcon() {
    Ref<GameObject> target = NewButton;
    if (!target) co_return;
    PlaceIconAbove(LastButton);
    FinishedMoveSquirrelIcon = false;
    MovingQueue* mover = MovingIcon ? MovingIcon->GetComponent<MovingQueue>() : nullptr;
    const Vector3 goal = target->transform().position() + ICON_OFFSET;
    // A marker that rides on a scrolling map moves in the map's own space, so that it ends on its
    // button however the view pages meanwhile.
    if (mover && MovingIcon->transform().parent())
        mover->moveToLocal(MovingIcon->transform().parent()->InverseTransformPoint(goal), ICON_MOVE_SECONDS,
                           Vector3::zero());
    else if (mover)
        mover->moveTo(goal, ICON_MOVE_SECONDS, Vector3::zero());
    else
        PlaceIconAbove(target);
    // The end is judged by time, not by asking the mover: 1.1 s leaves 0.1 s of slack after the 1
    // s move.
    co_await WaitForSeconds(ICON_SETTLE_SECONDS);
    FinishedMoveSquirrelIcon = true;
}

void LevelSelectScene::ShowPlayDialog() {
    char number[16];
    // Pads to two digits: 7 shows as 07, while 120 keeps its three.
    std::snprintf(number, sizeof number, "%02d", QueuedLevel);
    if (LevelText) LevelText->SetText(Catalogue::Format(Catalogue::Text("Level {0}"), {number}));
    if (HighScoreText)
        HighScoreText->SetText(QueuedHighScore > 0
                                   ? Catalogue::Format(Catalogue::Text("Best score {0}"), {std::to_string(QueuedHighScore)})
                                   : Catalogue::Text("Not played yet"));
    // Two stars light the entries 0 and 1 and turn entry 2 off, clearing what the previous level
    // left on.
    for (int i = 0; i < int(HighestStars.size()); ++i)
        if (GameObject* star = HighestStars[std::size_t(i)]) star->SetActive(i < QueuedStar);

    if (const std::vector<int>* row = GlobalData::GetObjectiveRow(QueuedLevel)) {
        if (GameStat* stat = GameStat::Instance) stat->SetObjective(*row);
        if (taskObjectiveController) taskObjectiveController->InitObjectives();
    }

    if (ConfirmPlayMenu) {
        ConfirmPlayMenu->SetActive(true);
        // The camera moves up and down the map, so the menu is brought to its present height; x
        // and z stay.
        if (Camera* camera = Camera::main()) {
            Vector3 at = ConfirmPlayMenu->transform().position();
            ConfirmPlayMenu->transform().SetPosition({at.x, camera->transform().position().y, at.z});
        }
    }
    if (ConfirmPlayPopup)
        if (auto* animation = ConfirmPlayPopup->GetComponent<Animation>()) animation->Play("CanvasScaleUp");
}

void LevelSelectScene::PlayGame() {
    GlobalData::SetCurrentLevel(QueuedLevel);
    FakeLoadingController::AsyncLoadScene("GameScene");
}

void LevelSelectScene::ClosePlayDialog() {
    if (ConfirmPlayMenu) ConfirmPlayMenu->SetActive(false);
}

void LevelSelectScene::GoToHomeScene() { SceneManager::LoadScene("HomeScene"); }
