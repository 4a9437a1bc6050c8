#include "play/GameplayController.h"

void GameplayController::FinishProcessing() {
    // The falls of the victory sequence end here too; a level is decided once.
    if (isEnded) return;
    isOnProcess = false;
}
