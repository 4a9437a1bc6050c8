#pragma once

#include "engine/core/Vector.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class GameObject;

// The level map's scene component. Its static fields are the level map state shared with the
// game scene; they live for the whole run and are never saved.
class LevelSelectScene : public Component {
public:
    static constexpr int MAX_LEVEL = 120;

    static bool FinishedSetup;
    static int StarCounter;
    static bool needUpdateStarCounterDisplay;
    static int LastVisit;  // -1: none this run
    static Vector3 LastVisitLoc;
    static int NewUnlockedLevel;  // -1: no slide of the marker pending
    static Ref<GameObject> LastButton;
    static Ref<GameObject> NewButton;
    static Ref<GameObject> HighestButton;

    static float maxCam;
    static float minCam;
    static int QueuedLevel;
    static int QueuedStar;
    static int QueuedHighScore;
    static bool needShowPlayDialog;
    static bool needUpdateMoveSquirrelIcon;

    // Queues the play dialog of that level (at most the last level), with its best stars and score.
    static void InitPlayDialog(int level);
};
