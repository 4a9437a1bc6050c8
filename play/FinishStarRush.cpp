#include "play/FinishStarRush.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

void FinishStarRush::Begin() {
    isRunning = true;
    isRushed = false;
}

void FinishStarRush::End() {
    if (isRushed) Time::SetTimeScale(1);
    isRunning = false;
    isRushed = false;
}

void FinishStarRush::Update() {
    if (!isRunning || isRushed) return;
    const bool tapped = Input::GetMouseButtonDown(0) || (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began);
    if (!tapped) return;
    isRushed = true;
    Time::SetTimeScale(RUSH);
    Log::Info("The finish stars hurry: " + std::to_string(int(RUSH)) + " times the speed");
}

// Leaving the scene mid-bonus (from the pause popup) must not leave the game hurrying.
void FinishStarRush::OnDestroy() { End(); }
