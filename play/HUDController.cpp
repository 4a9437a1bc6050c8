#include "HUDController.h"

Ref<HUDController> HUDController::Instance;

void HUDController::OnEnable() { Instance = this; }

// The HUD's widgets come with the game scene's layout; until then there is nothing to write.
void HUDController::InitStatus() {}
void HUDController::InitLimit() {}
void HUDController::InitObjectives() {}
void HUDController::RefreshHUD() {}

// The objective row is not laid out yet, so nothing shows a count to refresh.
void HUDController::RefreshObjective() {}

Vector3 HUDController::GetObjectiveCollectPos(int) const { return DEFAULT_COLLECT_POSITION; }
