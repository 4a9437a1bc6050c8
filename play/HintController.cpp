/*
 * Pulses the pieces of a suggested chain once the player has left a waiting board untouched for
 * HINT_WAIT. Update adds up the idle time, calls Show to search for a chain, then scales its
 * pieces every frame. A touch, or play leaving the waiting state, calls Hide and starts the wait
 * again.
 */
#include "play/HintController.h"

#include <cmath>

#include "board/ChainSearch.h"
#include "board/MapController.h"
#include "board/MonsterController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "menus/GameSettings.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "play/ReplayPlayer.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

namespace {
constexpr float TWO_PI = 6.2831853f;

bool Touched() {
    // The release counts too, so the wait starts over from the end of a touch.
    return Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0) || Input::touchCount() > 0;
}
}

bool HintController::Enabled() {
    // HasKey first: asking for a missing key would store its default.
    return !PlayerPrefs::HasKey(ProgressKeys::HINT_ENABLED) || PlayerPrefs::GetBool(ProgressKeys::HINT_ENABLED, true);
}

void HintController::SetEnabled(bool on) {
    PlayerPrefs::SetBool(ProgressKeys::HINT_ENABLED, on);
    PlayerPrefs::Flush();
}

std::vector<MonsterController*> HintController::pieces() const {
    std::vector<MonsterController*> out;
    for (const Pulse& pulse : pulsing) out.push_back(pulse.piece);
    return out;
}

void HintController::Awake() {
    // Both are looked up on this component's own object; Update does nothing if either is absent.
    gameplay = GetComponent<GameplayController>();
    map = GetComponent<MapController>();
    // A replay shows the player's own touches; nobody waits for a hint there.
    enabled = Enabled() && !ReplayPlayer::IsWatching();
    steady = GameSettings::ReducedMotion();
}

void HintController::Update() {
    if (!enabled || !gameplay || !map) return;
    const bool waiting = gameplay->isStarted && !gameplay->isPaused && !gameplay->IsOnProcess() && !gameplay->isEnded;
    if (!waiting || Touched()) {
        Hide();
        waited = 0;
        // The board may be different after a touch or a move, so a failed search is worth
        // repeating.
        nothingToShow = false;
        return;
    }
    if (pulsing.empty()) {
        waited += Time::deltaTime();
        // Without the flag, a board with no chain would be searched again every frame.
        if (waited >= HINT_WAIT && !nothingToShow) Show();
        return;
    }
    // The cosine starts the pulse at growth 1, so pieces do not jump: it peaks at 1 + PULSE_GROWTH
    // after half a period and is back at 1 after a full one.
    beat += Time::deltaTime();
    // With reduced motion the hinted pieces stand still at the pulse's middle size.
    const float growth = steady ? 1 + PULSE_GROWTH * 0.5f : 1 + PULSE_GROWTH * 0.5f * (1 - std::cos(TWO_PI * beat / PULSE_PERIOD));
    // Growth multiplies the scale saved by Show; using the current scale would compound it frame
    // after frame.
    for (const Pulse& pulse : pulsing)
        if (MonsterController* piece = pulse.piece) piece->transform().SetLocalScale(pulse.scale * growth);
}

void HintController::Show() {
    if (!GameStat::Instance) return;
    auto best = ChainSearch::Best(ChainSearch::Read(*map), ChainSearch::ReadNeeds(*GameStat::Instance));
    nothingToShow = !best;
    if (!best) return;
    beat = 0;
    // Each scale is saved before the first pulse changes it, since Hide restores from this copy.
    // Cells without a piece are skipped.
    for (const ChainSearch::Cell& cell : best->chain)
        if (MonsterController* piece = map->GetMonsterAtPosition(cell.row, cell.col))
            pulsing.push_back({piece, piece->transform().localScale()});
}

void HintController::Hide() {
    for (const Pulse& pulse : pulsing)
        if (MonsterController* piece = pulse.piece) piece->transform().SetLocalScale(pulse.scale);
    // Cleared only after the loop, because the list holds the sole record of the original scales.
    // An empty list makes Hide harmless to repeat.
    pulsing.clear();
}

// Pieces go back to the pool with the scene; none keeps a pulse.
void HintController::OnDestroy() { Hide(); }
