#pragma once

#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/routines/Routine.h"

class GameplayController;
class GameObject;
class ObjectiveBanner;
class ObjectiveController;
class Text;

// Opens and closes a level in the game scene: the music, the level's settings, the opening
// banner and the delayed start; the victory banner and popup with the saved result, the rating
// popup, the failure popup, pause, and the ways out of the scene.
class GameSceneController : public Component {
public:
    static constexpr float OPENING_WAIT = 2;
    static constexpr float BANNER_WAIT = 3;
    static constexpr float STAR_INTERVAL = 0.2f;
    static constexpr int RATE_EVERY_WINS = 5;
    static constexpr int LAST_LEVEL = 120;
    // A failure with this share of the objectives collected was a close miss.
    static constexpr float CLOSE_MISS = 0.75f;

    ObjectiveBanner* objectiveBanner = nullptr;
    GameObject* VictoryBanner = nullptr;
    // Filled by the scene layout, as an editor would; the component only reads them.
    GameObject* WinPopup = nullptr;
    GameObject* LosePopup = nullptr;
    GameObject* PausePopup = nullptr;
    GameObject* RatePopup = nullptr;
    GameObject* BlackScreen = nullptr;
    ObjectiveController* FailureCellController = nullptr;
    Text* FailureText = nullptr;
    Text* FailureHint = nullptr;
    std::vector<GameObject*> VictoryStars;  // three, in order
    Text* VictoryScoreText = nullptr;

    void ShowVictoryBanner();
    void ShowVictoryPopup();
    void ShowRatePopup();
    void HideRatePopup();
    void RateAction();
    void ShowFailPopup();
    // The failure popup's line: a board left without a chain, a close miss, or a far one.
    static std::string FailureLine(bool stuck, float progress);
    void ShowPausePopup();
    void HidePausePopup();
    void PauseGame();
    void UnPauseGame();
    void RestartGame();
    void NextLevel();
    void GotoHome();

    // Victory popups since the rating popup was last shown (tests start each case from 0).
    static int winStreak() { return WinStreak; }
    static void ResetWinStreak() { WinStreak = 0; }

protected:
    void Start() override;

private:
    Routine StartGameSequence();
    std::string GetObjectiveBannerString() const;
    void SaveLevelData(int score);
    Routine VictoryPopupShowing();
    // Restart and next level after an ended level count toward an interstitial.
    void CountTowardInterstitial();

    GameplayController* gameplayController = nullptr;
    // The first win of the last level leads on to the closing screen.
    bool endingDue = false;
    static int WinStreak;
};
