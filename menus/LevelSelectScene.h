#pragma once

#include <array>

#include "engine/core/Vector.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"

class GameObject;
class LevelSelectPageControl;
class ObjectiveController;
class Text;

// The level map's scene component, on the map's camera. It places the camera and the player's
// marker, slides the marker to a newly unlocked level, and opens the queued play dialog. Its static
// fields are the level map state shared with the game scene; they live for the whole run and are
// never saved.
class LevelSelectScene : public Component {
public:
    static constexpr int MAX_LEVEL = 120;
    static inline const char* const SCENE_NAME = "LevelSelect";
    // The marker stands this far above the button it marks.
    static inline const Vector3 ICON_OFFSET{0, 0.8f, 0};
    static constexpr float ICON_MOVE_SECONDS = 1;
    static constexpr float ICON_SETTLE_SECONDS = 1.1f;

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

    GameObject* BackgroundContainer = nullptr;
    float maxBg = 0;
    float minBg = 0;
    Text* StarCounterDisplay = nullptr;
    // Under the header once the last level is won: the game is finished.
    GameObject* FinishedBadge = nullptr;
    Text* FinishedText = nullptr;
    GameObject* ConfirmPlayMenu = nullptr;
    GameObject* ConfirmPlayPopup = nullptr;
    Text* LevelText = nullptr;
    Text* HighScoreText = nullptr;
    std::array<GameObject*, 3> HighestStars{};
    ObjectiveController* taskObjectiveController = nullptr;
    GameObject* MovingIcon = nullptr;
    bool FinishedMoveSquirrelIcon = true;
    bool FinishedPositioning = false;
    // The map's pages, when it has them: the view opens on the marker's page and follows the
    // marker onto another one.
    LevelSelectPageControl* pageControl = nullptr;
    // How far ahead of the sliding marker (world units) the view looks for the next page, so that
    // it turns before the marker's picture reaches the screen's edge.
    float pageLookAhead = 0;

    // Queues the play dialog of that level (at most the last level), with its best stars and score.
    static void InitPlayDialog(int level);
    static void AddStar(int s);

    void ShowPlayDialog();
    void PlayGame();
    void ClosePlayDialog();
    void GoToHomeScene();
    void FinishPositioning();
    Routine MoveIcon();

protected:
    void Start() override;
    void Update() override;

private:
    void PlaceBackground(float cameraHeight);
    void SetCameraHeight(float height);
    void PlaceIconAbove(GameObject* button);
    void ShowIconPage();

    int iconPage = -1;  // the page the view was last sent to for the marker; -1 before the first
};
