#include "HUDController.h"

Ref<HUDController> HUDController::Instance;

void HUDController::OnEnable() { Instance = this; }

// The objective row is not laid out yet, so nothing shows a count to refresh.
void HUDController::RefreshObjective() {}

Vector3 HUDController::GetObjectiveCollectPos(int) const { return DEFAULT_COLLECT_POSITION; }
