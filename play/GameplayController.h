#pragma once

#include <functional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/input/Input.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"

class BoxCollider2D;
class FinishStarRush;
class GameObject;
class GameSceneController;
class HUDController;
class MapController;
class MonsterController;
class TeachingCards;
class ObjectPool;

// One level's play: the chain the player drags across the board, its execution, and the decision
// of the level once the board has settled.
class GameplayController : public Component {
public:
    static constexpr float EXECUTION_SPEED = 0.05f;
    // Two pointer positions closer than this count as the same.
    static constexpr float POINTER_STILL = 0.00001f;
    // Connecting lines lie between the pieces and the camera.
    static constexpr float LINE_DEPTH = 1.9f;

    bool isPaused = false;
    bool isStarted = false;
    bool isEnded = false;
    std::vector<Ref<MonsterController>> SelectedMonsterList;
    std::vector<Ref<GameObject>> SelectionLineList;
    Ref<MonsterController> LastSelectedMonster;
    int SelectingColor = 0;
    BoxCollider2D* TouchArea = nullptr;
    // Frames of running play so far: the clock a replay keeps the level's touches by.
    int playFrames = 0;
    // Told of every touch the level takes, with its phase (the replay recorder listens).
    std::function<void(TouchPhase, Vector3)> touchListener;
    // When set, gives the level's touches in place of the pointer (a replay plays).
    std::function<void()> touchSource;
    // Hurries the finish-star bonus at a tap; set by the layout.
    FinishStarRush* finishStarRush = nullptr;
    // Cards of new things; the back key takes a card away rather than pausing. Set by the layout.
    TeachingCards* teachingCards = nullptr;

    bool IsOnProcess() const { return isOnProcess; }
    // The level ended because no reroll or recolouring could make a move on its board.
    bool NoMoreMoves() const { return noMoreMoves; }
    void SetIsOnProcess(bool value) { isOnProcess = value; }

    void UpdateTouchInput();
    void TouchBegan(Vector3 touch);
    void TouchMoved(Vector3 touch);
    void TouchEnded(Vector3 touch);
    void TouchCanceled(Vector3 touch);
    void AddMonsterToSelectList(MonsterController* m);
    // With tap to link on, a touch that stays on one piece keeps the chain for the next touch:
    // a tap on a neighbour of the chain's end of its colour adds it, on a member steps back to
    // it, on the end itself releases the chain, and on any other piece starts a new chain there.
    // A touch that moves across pieces is a drag, released when it ends. Read when the level starts.
    bool tapToLink = false;
    // A short buzz on each link; read when the level starts.
    bool vibrateOnLink = false;
    // The piece a world position selects: at least GRID_NON_TOUCH_BORDER inside a cell of the
    // board, over TouchArea. Null otherwise.
    MonsterController* MonsterAtWorldPosition(Vector3 p) const;

    void InitMap();
    // Opens play. A board dealt without a move is rerolled first; one that no reroll can mend
    // ends the level.
    void StartTheGame();
    bool PauseGame();
    Routine ExecuteMonsterList();
    // Called by the board when the fall, refill and egg check have ended.
    void FinishProcessing();
    void FinishGame(bool complete);
    Routine CompleteSequence();
    Routine FailedSequence();

protected:
    void Awake() override;
    void Update() override;

private:
    bool isOnProcess = false;
    bool noMoreMoves = false;
    MapController* mapController = nullptr;
    HUDController* hudController = nullptr;
    ObjectPool* objectPool = nullptr;
    GameSceneController* gameSceneController = nullptr;
    Vector3 MouseLastPosition;
    // Of the touch under way, with tap to link on.
    Ref<MonsterController> touchStart;
    bool touchLeftStart = false;
    bool releaseAtEnd = false;
    bool chainHeld = false;  // a chain built by taps waits for the next touch

    bool IsRunning() const { return !isPaused && !isOnProcess && !isEnded && isStarted; }
    void StartSelection(MonsterController* m);
    // A touch on `m` while a chain built by taps is held.
    void TapOnHeldChain(MonsterController* m);
    void DropSelection();
    void RefreshHUD();
    // Ends the level as lost when the board has no move and no reroll could give it one.
    bool EndIfNoMoveLeft();
};
