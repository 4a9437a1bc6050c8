/*
 * Passes on unscaled time, so ad timers keep running while the game's time is stopped.
 */
#include "AdServiceHost.h"

#include "AdService.h"
#include "engine/core/Time.h"

void AdServiceHost::Update() { AdService::Update(Time::unscaledDeltaTime()); }
