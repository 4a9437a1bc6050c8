/*
 * Runs play on the board: the clock, the touches that build a chain, the chain's removal and the
 * end of the level. Update passes touches to TouchBegan, TouchMoved and TouchEnded, which grow or
 * shrink SelectedMonsterList; letting go starts ExecuteMonsterList, which removes the pieces and
 * starts the fall. After a chain of three or more, isOnProcess stays set until FinishProcessing
 * settles win, loss or further play. A win runs CompleteSequence and a loss FailedSequence, and
 * each has GameSceneController show its popup. SelectionLineList holds the lines between chain
 * members and has to shrink and empty together with the chain.
 */
#include "play/GameplayController.h"

#include <algorithm>
#include <cmath>

#include "audio/GameSounds.h"
#include "board/MapController.h"
#include "board/MonsterController.h"
#include "board/ObjectPool.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/routines/Waits.h"
#include "menus/GameSettings.h"
#include "play/FinishStarRush.h"
#include "play/GameSceneController.h"
#include "play/GameStat.h"
#include "play/GlobalData.h"
#include "play/HUDController.h"
#include "play/ReplayPlayer.h"
#include "play/TeachingCards.h"

namespace {
constexpr float RADIANS_TO_DEGREES = 57.29578f;

Vector3 ScreenToWorld(Vector3 screen) {
    Camera* camera = Camera::main();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

int LimitCount() { return GameStat::Instance ? GameStat::Instance->GetLimitCount() : 0; }
int LimitType() { return GameStat::Instance ? GameStat::Instance->GetLimitType() : GameStat::LIMIT_MOVES; }
bool ObjectivesMet() { return GameStat::Instance && GameStat::Instance->IsCompleted(); }
}

void GameplayController::Awake() {
    mapController = GetComponent<MapController>();
    hudController = GetComponent<HUDController>();
    objectPool = GetComponent<ObjectPool>();
    gameSceneController = GetComponent<GameSceneController>();
}

void GameplayController::Update() {
    if (IsRunning()) {
        if (LimitType() == GameStat::LIMIT_SECONDS && GameStat::Instance) {
            if (GameStat::Instance->ReduceLimit(false)) RefreshHUD();
            if (GameStat::Instance->GetLimitCount() == 0) FinishGame(ObjectivesMet());
        }
        // Read even when the clock has just ended the level, as in any frame of play.
        if (touchSource)
            touchSource();
        else
            UpdateTouchInput();
        ++playFrames;
    }
    const bool carded = teachingCards && teachingCards->busy();
    if (Input::GetKeyDown(KeyCode::Escape) && !isEnded && isStarted && !carded) {
        // The popup calls do not touch isPaused, so the flag is flipped here and its old value
        // picks between hiding and showing.
        bool wasPaused = isPaused;
        isPaused = !isPaused;
        if (gameSceneController) {
            if (wasPaused)
                gameSceneController->HidePausePopup();
            else
                gameSceneController->ShowPausePopup();
        }
    }
}

void GameplayController::UpdateTouchInput() {
    // The mouse is asked first and the first finger only when no mouse button acts, so one gesture
    // is not handled twice in a frame.
    if (Input::GetMouseButtonDown(0)) {
        Vector3 p = ScreenToWorld(Input::mousePosition());
        TouchBegan(p);
        MouseLastPosition = p;
    } else if (Input::GetMouseButton(0)) {
        Vector3 p = ScreenToWorld(Input::mousePosition());
        // MouseLastPosition changes only when a step is passed on, so a slow drift adds up until
        // it reaches POINTER_STILL instead of being lost.
        if (Vector3::Distance(p, MouseLastPosition) >= POINTER_STILL) {
            TouchMoved(p);
            MouseLastPosition = p;
        }
    } else if (Input::GetMouseButtonUp(0)) {
        TouchEnded(ScreenToWorld(Input::mousePosition()));
    } else if (Input::touchCount() > 0) {
        Touch touch = Input::GetTouch(0);
        Vector3 p = ScreenToWorld(Vector3(touch.position));
        switch (touch.phase) {
        case TouchPhase::Began: TouchBegan(p); break;
        case TouchPhase::Moved: TouchMoved(p); break;
        case TouchPhase::Ended: TouchEnded(p); break;
        case TouchPhase::Canceled: TouchCanceled(p); break;
        case TouchPhase::Stationary: break;
        }
    }
}

MonsterController* GameplayController::MonsterAtWorldPosition(Vector3 p) const {
    if (!mapController || !mapController->BoardRoot) return nullptr;
    if (!TouchArea || Physics2D::OverlapPoint({p.x, p.y}) != TouchArea) return nullptr;
    Vector3 origin = mapController->BoardRoot->position();
    float dx = p.x - origin.x;
    float dy = p.y - origin.y;
    const float g = MapController::GRID_SIZE;
    const float b = MapController::GRID_NON_TOUCH_BORDER;
    // Truncation toward zero, as the cell index of a position on the board.
    int cx = int(dx / g);
    int cy = int(dy / g);
    float rx = std::abs(dx - g * float(cx));
    // A strip of width b along each cell edge belongs to no piece, so a diagonal drag can cross a
    // corner without catching the neighbours beside it.
    if (rx < b || rx > g - b) return nullptr;
    float ry = std::abs(dy - g * float(cy));
    if (ry < b || ry > g - b) return nullptr;
    return mapController->GetMonsterAtPosition(-cy, cx);
}

void GameplayController::StartSelection(MonsterController* m) {
    if (!m || !m->IsSelectable()) return;
    // Set by the first piece of a chain only; later pieces are compared with it before they may
    // join.
    SelectingColor = m->ObjectColor();
    m->OnSelected();
    LastSelectedMonster = m;
    SelectedMonsterList.emplace_back(m);
}

void GameplayController::TouchBegan(Vector3 touch) {
    if (touchListener) touchListener(TouchPhase::Began, touch);
    MonsterController* m = MonsterAtWorldPosition(touch);
    // touchStart and the two flags describe this one touch. TouchEnded uses the flags to tell a
    // drag from a tap, and the tap that releases a held chain from the others.
    touchStart = m;
    touchLeftStart = false;
    releaseAtEnd = false;
    if (tapToLink && chainHeld && !SelectedMonsterList.empty()) {
        TapOnHeldChain(m);
        return;
    }
    chainHeld = false;
    StartSelection(m);
}

// A tap on the chain's last piece releases it, one on an earlier member cuts the chain back to
// that member, and one on a fitting neighbour extends it. A tap between pieces leaves the chain
// held.
void GameplayController::TapOnHeldChain(MonsterController* m) {
    if (!m) return;
    if (m == SelectedMonsterList.back().get()) {
        releaseAtEnd = true;
        LastSelectedMonster = m;
        return;
    }
    const bool member = std::any_of(SelectedMonsterList.begin(), SelectedMonsterList.end(),
                                    [m](const Ref<MonsterController>& piece) { return piece.get() == m; });
    // AddMonsterToSelectList returns nothing, so an unchanged size is how a piece that could not
    // join is noticed.
    const std::size_t before = SelectedMonsterList.size();
    if (!member && m->ObjectColor() == SelectingColor && m->IsSelectable()) AddMonsterToSelectList(m);
    if (member) {
        AddMonsterToSelectList(m);
    } else if (SelectedMonsterList.size() == before) {
        // Out of the chain's reach: the chain goes, as a new drag would drop it, and one starts here.
        DropSelection();
        StartSelection(m);
        return;
    }
    LastSelectedMonster = m;
}

void GameplayController::DropSelection() {
    for (auto& line : SelectionLineList)
        if (objectPool) objectPool->ReturnObjectToPool(line);
    SelectionLineList.clear();
    for (auto& member : SelectedMonsterList)
        if (member) member->OnDeselected();
    SelectedMonsterList.clear();
    LastSelectedMonster = nullptr;
    chainHeld = false;
}

void GameplayController::TouchMoved(Vector3 touch) {
    if (touchListener) touchListener(TouchPhase::Moved, touch);
    MonsterController* m = MonsterAtWorldPosition(touch);
    if (m && m != touchStart.get()) touchLeftStart = true;
    if (!LastSelectedMonster) {
        // A drag that began off the board starts the chain on the first piece it reaches.
        StartSelection(m);
        return;
    }
    if (!m || m == LastSelectedMonster.get()) return;
    if (m->ObjectColor() == SelectingColor && m->IsSelectable()) AddMonsterToSelectList(m);
    // This is the last piece the finger was over, which need not be in the chain: crossing a wrong
    // colour updates it too. Coming back to a member then counts as a change and can cut the chain
    // back to it.
    LastSelectedMonster = m;
}

void GameplayController::TouchEnded(Vector3 touch) {
    if (touchListener) touchListener(TouchPhase::Ended, touch);
    // With tapToLink on, a drag still plays its chain on release, because reaching another piece
    // sets touchLeftStart.
    if (tapToLink && !touchLeftStart && !releaseAtEnd) {
        // A tap: the chain waits for the next one.
        chainHeld = !SelectedMonsterList.empty();
        return;
    }
    chainHeld = false;
    if (!SelectedMonsterList.empty()) StartCoroutine(ExecuteMonsterList());
}

void GameplayController::TouchCanceled(Vector3) {}

void GameplayController::AddMonsterToSelectList(MonsterController* m) {
    if (!m || SelectedMonsterList.empty()) return;
    auto found = std::find_if(SelectedMonsterList.begin(), SelectedMonsterList.end(),
                              [m](const Ref<MonsterController>& member) { return member.get() == m; });
    // In a chain A, B, C, D a return to B takes off D and then C, each with the line that joined
    // it, and leaves A and B linked. A return to the last member takes off nothing.
    if (found != SelectedMonsterList.end()) {
        // The finger came back along the chain: what followed m comes off.
        while (SelectedMonsterList.back().get() != m) {
            if (MonsterController* last = SelectedMonsterList.back()) last->OnDeselected();
            SelectedMonsterList.pop_back();
            if (!SelectionLineList.empty()) {
                if (objectPool) objectPool->ReturnObjectToPool(SelectionLineList.back());
                SelectionLineList.pop_back();
            }
        }
        return;
    }
    MonsterController* last = SelectedMonsterList.back();
    if (!last) return;
    int rowStep = std::abs(m->_positionX - last->_positionX);
    int colStep = std::abs(m->_positionY - last->_positionY);
    // The new piece must touch the last member, diagonals included: a step of (1, 1) passes, a
    // step of (0, 2) does not.
    if (rowStep > 1 || colStep > 1 || (rowStep == 0 && colStep == 0)) return;

    SelectedMonsterList.emplace_back(m);
    m->OnSelected();

    if (objectPool && mapController && mapController->BoardRoot) {
        if (GameObject* line = objectPool->GetConnectLine()) {
            line->transform().SetParent(mapController->BoardRoot, false);
            Vector3 a = m->transform().position();
            Vector3 b = last->transform().position();
            // The line sits halfway between the two pieces. With the new piece at (2, 0) and the
            // one before at (0, 0) it goes to x 1 and is turned by atan2(0, -2), which is 180
            // degrees.
            line->transform().SetPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, LINE_DEPTH});
            // The line's own x axis points from the new member back to the one before.
            float degrees = std::atan2(b.y - a.y, b.x - a.x) * RADIANS_TO_DEGREES;
            line->transform().SetEulerAngles({0, 0, degrees});
            SelectionLineList.emplace_back(line);
        }
    }
    GameSounds::Play("sfxConnect");
    if (vibrateOnLink) Application::Vibrate(GameSettings::LINK_VIBRATION_MS);
}

void GameplayController::InitMap() {
    tapToLink = ReplayPlayer::PlaySettings().tapToLink;
    vibrateOnLink = GameSettings::Vibration();
    if (!mapController) return;
    mapController->LoadData(GlobalData::GetCurrentLevel());
    // The egg goal is read from GameStat, so SetObjective has to come before InitMap. Without a
    // GameStat the number passed is 0.
    mapController->PrepareEgpool(GameStat::Instance ? GameStat::Instance->GetObjectiveResource(GameStat::MonsterType::EGG) : 0);
    mapController->PlaceInitialObjects();
    if (hudController) {
        hudController->InitStatus();
        hudController->InitLimit();
        hudController->InitObjectives();
    }
}

void GameplayController::StartTheGame() {
    isOnProcess = false;
    isStarted = true;
    if (mapController && !mapController->HasAvailableMove()) {
        // One reroll is tried for a board dealt without a move. If that fails too, the level ends
        // before the first chain.
        mapController->RerollMap();
        if (EndIfNoMoveLeft()) return;
    }
    // With no chain drawn yet this takes the short branch: it clears the selection, releases
    // isOnProcess, refreshes the HUD and costs no move.
    StartCoroutine(ExecuteMonsterList());
}

bool GameplayController::EndIfNoMoveLeft() {
    if (!mapController || mapController->HasAvailableMove()) return false;
    Log::Warning("Level " + std::to_string(GlobalData::GetCurrentLevel()) + ": no move is left on the board; the level is lost");
    noMoreMoves = true;
    FinishGame(false);
    return true;
}

bool GameplayController::PauseGame() {
    if (!isStarted) return false;
    isPaused = !isPaused;
    return true;
}

Routine GameplayController::ExecuteMonsterList() {
    isOnProcess = true;
    for (auto& line : SelectionLineList)
        if (objectPool) objectPool->ReturnObjectToPool(line);
    SelectionLineList.clear();
    for (auto& member : SelectedMonsterList)
        if (member) member->OnDeselected();

    // A chain needs three pieces. A shorter one has just been unselected above and costs no move,
    // and isOnProcess is released here because no fall is started for it.
    if (SelectedMonsterList.size() < 3) {
        isOnProcess = false;
    } else {
        // The kill gets row and column of each member rather than the pieces, so it does not rely
        // on the selection while it waits between members.
        std::vector<KillReach::Cell> members;
        for (auto& member : SelectedMonsterList)
            if (member) members.push_back({member->_positionX, member->_positionY});
        if (mapController) {
            KillRules::ChainKill chain = mapController->BeginChainKill(std::move(members));
            while (mapController->KillNextMember(chain)) co_await WaitForSeconds(EXECUTION_SPEED);
        }
        if (mapController) StartCoroutine(mapController->DropObjectsToBottom());
        if (LimitType() == GameStat::LIMIT_MOVES && GameStat::Instance) {
            GameStat::Instance->ReduceLimit(false);
            RefreshHUD();
        }
    }
    SelectedMonsterList.clear();
    LastSelectedMonster = nullptr;
    RefreshHUD();
    co_await WaitForNextFrame{};
}

void GameplayController::FinishProcessing() {
    // The falls of the victory sequence end here too; a level is decided once.
    if (isEnded) return;
    isOnProcess = false;
    if (ObjectivesMet()) {
        // The move that meets the objectives wins, even when it was the last.
        isEnded = true;
        StartCoroutine(CompleteSequence());
    } else if (LimitType() == GameStat::LIMIT_MOVES && LimitCount() == 0) {
        // ObjectivesMet was tested just above and was false, so running out of moves is a loss
        // here.
        FinishGame(ObjectivesMet());
    } else {
        // The refill rerolls a board without a move; if even that failed, play cannot go on.
        EndIfNoMoveLeft();
    }
}

// isEnded is set before the sequence starts, so a fall that ends later finds the level decided and
// FinishProcessing returns at once.
void GameplayController::FinishGame(bool complete) {
    isEnded = true;
    StartCoroutine(complete ? CompleteSequence() : FailedSequence());
}

Routine GameplayController::CompleteSequence() {
    if (gameSceneController) gameSceneController->ShowVictoryBanner();
    if (finishStarRush) finishStarRush->Watch();
    co_await WaitForSeconds(3);
    // Seconds a relaxed clock added are not the player's to cash in.
    if (GameStat::Instance) GameStat::Instance->DropAddedSeconds();
    // What is left of the limit turns into finish stars, three at a time, the board settling
    // after each burst.
    if (finishStarRush && LimitCount() > 0) finishStarRush->Begin();
    // With 7 left the bursts are 3, 3 and 1. ReduceLimit(true) takes one move or one whole second,
    // so each star costs one. The star that brings the limit to 0 is given FINISH_STAR_SPEED,
    // scaled by FlightScale, before the loop breaks off and the board settles.
    while (LimitCount() > 0) {
        for (int i = 0; i < 3; ++i) {
            if (GameStat::Instance) GameStat::Instance->ReduceLimit(true);
            RefreshHUD();
            if (mapController) mapController->StartCoroutine(mapController->SpawnFinishStar());
            if (LimitCount() <= 0) {
                co_await WaitForSeconds(MapController::FINISH_STAR_SPEED * MapController::FlightScale + 0.05f);
                break;
            }
            co_await WaitForSeconds(0.05f);
            if (i == 2) co_await WaitForSeconds(0.3f * MapController::FlightScale);
        }
        if (mapController) mapController->StartCoroutine(mapController->DropObjectsToBottom());
        co_await WaitForSeconds(MapController::DROP_SPEED * 8 + 0.05f);
    }
    if (finishStarRush) finishStarRush->End();
    GameSounds::Play("sfxVictory");
    if (gameSceneController) gameSceneController->ShowVictoryPopup();
    co_await WaitForNextFrame{};
}

Routine GameplayController::FailedSequence() {
    if (gameSceneController) gameSceneController->ShowFailPopup();
    GameSounds::Play("sfxFailed");
    co_await WaitForNextFrame{};
}

void GameplayController::RefreshHUD() {
    if (hudController) hudController->RefreshHUD();
}
