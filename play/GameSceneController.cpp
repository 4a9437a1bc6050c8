#include "play/GameSceneController.h"

// The popups and banners come with the game scene's layout.
void GameSceneController::ShowVictoryBanner() {}
void GameSceneController::ShowVictoryPopup() {}
void GameSceneController::ShowFailPopup() {}
void GameSceneController::ShowPausePopup() {}
void GameSceneController::HidePausePopup() {}
