#include "play/FirstLevelGuide.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/ChainSearch.h"
#include "board/MapController.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "play/GlobalData.h"
#include "play/ReplayPlayer.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

bool FirstLevelGuide::showing() const { return hand && hand->activeSelf(); }

void FirstLevelGuide::Awake() {
    gameplay = GetComponent<GameplayController>();
    map = GetComponent<MapController>();
    // A win stores a score above 0; the play dialog's read of the score stores 0, which is no win.
    // HasKey before each read: reading a missing key would store its default.
    const std::string score = ProgressKeys::LevelHighScore(LEVEL);
    const bool won = PlayerPrefs::HasKey(score) && PlayerPrefs::GetInt(score, 0) > 0;
    const bool seen = PlayerPrefs::HasKey(ProgressKeys::FIRST_LEVEL_GUIDE_SEEN) &&
                      PlayerPrefs::GetBool(ProgressKeys::FIRST_LEVEL_GUIDE_SEEN, false);
    wanted = GlobalData::GetCurrentLevel() == LEVEL && !ReplayPlayer::IsWatching() && !won && !seen;
}

void FirstLevelGuide::Update() {
    if (!wanted || !gameplay || !map || !hand) return;
    if (cells.empty()) {
        if (gameplay->isStarted && !gameplay->IsOnProcess() && !gameplay->isEnded) Begin();
        return;
    }
    // A released chain of three or more keeps the board busy: the player has drawn one.
    if (gameplay->IsOnProcess() || gameplay->isEnded) {
        Done();
        return;
    }
    // Paused play (the pause popup, a card pointing at a piece) has the board to itself.
    hand->SetActive(!gameplay->isPaused);
    if (gameplay->isPaused) return;
    clock += Time::deltaTime();
    const float lap = STEP_TIME * float(cells.size() - 1) + REST_TIME;
    float t = std::fmod(clock, lap) / STEP_TIME;
    const std::size_t from = std::min(std::size_t(t), cells.size() - 1);
    const std::size_t to = std::min(from + 1, cells.size() - 1);
    const float along = std::min(t - float(from), 1.0f);
    Vector3 at = cells[from] + (cells[to] - cells[from]) * along;
    hand->transform().SetLocalPosition({at.x, at.y, hand->transform().localPosition().z});
}

void FirstLevelGuide::Begin() {
    if (!GameStat::Instance) return;
    auto best = ChainSearch::Best(ChainSearch::Read(*map), ChainSearch::ReadNeeds(*GameStat::Instance));
    if (!best) {
        wanted = false;
        return;
    }
    for (const ChainSearch::Cell& cell : best->chain) cells.push_back(MapController::CellCentre(cell.row, cell.col));
    clock = 0;
    hand->transform().SetLocalPosition({cells[0].x, cells[0].y, hand->transform().localPosition().z});
    hand->SetActive(true);
}

void FirstLevelGuide::Done() {
    hand->SetActive(false);
    wanted = false;
    // Saved at once: a player who quits level 1 before winning it does not see the guide again.
    PlayerPrefs::SetBool(ProgressKeys::FIRST_LEVEL_GUIDE_SEEN, true);
    PlayerPrefs::Flush();
}
