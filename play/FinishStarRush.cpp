/*
 * Speeds up the finish-star bonus after a tap: the calls come as Watch, Begin, End, a tap noticed
 * between the first two waits in tappedEarly for Begin, and End returns the time scale to 1 if it
 * was raised.
 */
#include "play/FinishStarRush.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {
void Hurry() {
    Time::SetTimeScale(FinishStarRush::RUSH);
    Log::Info("The finish stars hurry: " + std::to_string(int(FinishStarRush::RUSH)) + " times the speed");
}
}

void FinishStarRush::Watch() {
    isWatching = true;
    tappedEarly = false;
}

void FinishStarRush::Begin() {
    isRunning = true;
    isRushed = tappedEarly;
    if (isRushed) Hurry();
}

void FinishStarRush::End() {
    // Without a rush the time scale was not touched here, so OnDestroy must not reset it either.
    if (isRushed) Time::SetTimeScale(1);
    isWatching = false;
    isRunning = false;
    isRushed = false;
    tappedEarly = false;
}

void FinishStarRush::Update() {
    if ((!isRunning && !isWatching) || isRushed) return;
    const bool tapped = Input::GetMouseButtonDown(0) || (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began);
    if (!tapped) return;
    if (!isRunning) {
        tappedEarly = true;
        return;
    }
    isRushed = true;
    Hurry();
}

// Leaving the scene mid-bonus (from the pause popup) must not leave the game hurrying.
void FinishStarRush::OnDestroy() { End(); }
