/*
 * Sets up a level, shows how it ended and leads out of the game scene. Start loads the level's
 * rows, fills GameStat, has GameplayController build the board and then runs a timed opening that
 * ends in StartTheGame. From there GameplayController calls back: the victory banner and later the
 * victory popup on a win, the failure popup on a loss. Both victory calls save the result, and
 * RestartGame, NextLevel or GotoHome then load another scene.
 */
#include "play/GameSceneController.h"

#include <algorithm>

#include "ads/ThirdPartyLibs.h"
#include "audio/GameSounds.h"
#include "audio/MusicHandOver.h"
#include "board/MapController.h"
#include "board/MonsterController.h"
#include "engine/core/Catalogue.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/routines/Waits.h"
#include "engine/ui/Text.h"
#include "menus/EndingScene.h"
#include "menus/FakeLoadingController.h"
#include "menus/GameSettings.h"
#include "menus/LevelSelectScene.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "play/GlobalData.h"
#include "play/LevelStartCheck.h"
#include "play/ObjectiveBanner.h"
#include "play/ObjectiveController.h"
#include "play/ReplayPlayer.h"
#include "play/TeachingCards.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

// Static, so that it adds up across the scene loads between levels. A loss does not break the
// count: ShowFailPopup leaves it as it is.
int GameSceneController::WinStreak = 0;

namespace {
void PlayClip(GameObject* object, const char* clip) {
    if (!object) return;
    if (auto* animation = object->GetComponent<Animation>()) animation->Play(clip);
}

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// The end popups cover the whole board, so the idle glows of its specials would only keep the
// window drawing frames nobody sees.
void StopBoardLoops(const MapController* map) {
    if (!map) return;
    for (const auto& row : map->MonsterArray)
        for (const auto& piece : row) {
            // Empty cells and pieces without an effect holder are skipped. Of the rest only a
            // playing clip that loops is stopped; a one-shot clip ends by itself.
            GameObject* holder = piece ? piece->effectController.get() : nullptr;
            auto* animator = holder ? holder->GetComponent<Animator>() : nullptr;
            if (!animator || !animator->isPlaying()) continue;
            const AnimationState* state = (*animator)[animator->playingClip()];
            if (state && state->clip && state->clip->wrap == AnimationClip::Wrap::Loop) animator->Stop();
        }
}

int Score() {
    return GameStat::Instance ? GameStat::Instance->GetResource(GameStat::MonsterType::SCORE) : 0;
}

// The highest rank whose score the player reached; 0 for none.
int RankReached(int score) {
    GameStat* stat = GameStat::Instance;
    if (!stat) return 0;
    // Tried from the top so that the first hit is the highest: with thresholds 1000, 2000 and 3000
    // a score of 2500 fails rank 3 and returns 2.
    for (int rank = 3; rank >= 1; --rank)
        if (score >= stat->GetStarReq(rank)) return rank;
    return 0;
}
}

// The order matters. LoadLevelData comes before the check and the row lookups, the check comes
// before the rows are dereferenced, and the limit and objectives are in GameStat before the banner
// text and InitMap read them.
void GameSceneController::Start() {
    if (ThirdPartyLibs* ads = ThirdPartyLibs::instance) ads->ShowBanner();
    MusicHandOver::ToGameMusic();
    gameplayController = GetComponent<GameplayController>();

    GlobalData::LoadLevelData();
    const int level = GlobalData::GetCurrentLevel();
    GameStat* stat = GameStat::Instance;
    // A level without its settings rows or a readable map is refused rather than played on an
    // empty board: the player goes back to the level map.
    std::string problem = LevelStartCheck::WhyNot(level);
    if (problem.empty() && (!stat || !gameplayController)) problem = "the game scene is incomplete";
    if (!problem.empty()) {
        Log::Error("Level " + std::to_string(level) + " cannot be started: " + problem + "; back to the level map");
        GotoHome();
        return;
    }
    stat->SetLimit(*GlobalData::GetLimitRow(level));
    // Has to follow SetLimit, which writes the count that StretchTime enlarges. On a moves level
    // StretchTime returns without a change.
    if (ReplayPlayer::PlaySettings().relaxedClock) stat->StretchTime(GameSettings::RELAXED_PERCENT);
    // FlightScale is static and outlives the scene, so it is set both ways: a level started after
    // the setting was turned off goes back to 1.
    MapController::FlightScale = GameSettings::ReducedMotion() ? GameSettings::REDUCED_FLIGHT : 1.0f;
    stat->SetObjective(*GlobalData::GetObjectiveRow(level));

    if (objectiveBanner) {
        objectiveBanner->SetText(GetObjectiveBannerString());
        objectiveBanner->InitObjectives();
    }
    gameplayController->InitMap();
    StartCoroutine(StartGameSequence());
}

// Play starts OPENING_WAIT plus BANNER_WAIT, 2 + 3 = 5 seconds, after Start, or later if teaching
// cards are open. Until StartTheGame sets isStarted, PauseGame does nothing.
Routine GameSceneController::StartGameSequence() {
    co_await WaitForSeconds(OPENING_WAIT);
    if (objectiveBanner) PlayClip(&objectiveBanner->gameObject(), "Appear");
    co_await WaitForSeconds(BANNER_WAIT);
    // The cards of what the level brings come before play, so that the clock waits for them.
    if (auto* cards = GetComponent<TeachingCards>()) {
        cards->OpenLevel();
        while (cards->busy()) co_await WaitForNextFrame();
    }
    gameplayController->StartTheGame();
    co_await WaitForNextFrame();
}

// Only one goal is named: score comes before crystals and crystals before the rest, so a level
// asking for both score and crystals gets the score sentence. The number is what GameStat holds
// after SetLimit and StretchTime, not the raw row: a moves row of 20 reads 20 + 6 - 1 = 25.
std::string GameSceneController::GetObjectiveBannerString() const {
    GameStat* stat = GameStat::Instance;
    if (!stat) return "";
    const long limit = stat->GetLimitCount();
    const bool moves = stat->GetLimitType() == GameStat::LIMIT_MOVES;
    std::string text;
    // Whole sentences, so that each language can order goal, number and limit its own way.
    if (stat->GetObjectiveResource(GameStat::MonsterType::SCORE) > 0)
        text = moves ? Catalogue::Text("Earn the required score in {0} MOVE.", "Earn the required score in {0} MOVES.", limit)
                     : Catalogue::Text("Earn the required score in {0} SEC.", "Earn the required score in {0} SECS.", limit);
    else if (stat->GetObjectiveResource(GameStat::MonsterType::CRYSTAL) > 0)
        text = moves ? Catalogue::Text("Collect all the crystals in {0} MOVE.", "Collect all the crystals in {0} MOVES.", limit)
                     : Catalogue::Text("Collect all the crystals in {0} SEC.", "Collect all the crystals in {0} SECS.", limit);
    else
        text = moves ? Catalogue::Text("Collect all the required in {0} MOVE.", "Collect all the required in {0} MOVES.", limit)
                     : Catalogue::Text("Collect all the required in {0} SEC.", "Collect all the required in {0} SECS.", limit);
    return Catalogue::Format(text, {std::to_string(limit)});
}

void GameSceneController::ShowVictoryBanner() {
    // The level is won now: a game closed during the finishing bonus keeps the unlock and the stars
    // so far, and the popup saves the final score.
    SaveLevelData(Score());
    SetActive(VictoryBanner, true);
    PlayClip(VictoryBanner, "Appear");
    GameSounds::Play("sfxPass");
}

void GameSceneController::ShowVictoryPopup() {
    // Kept until the player leaves: GotoHome reads it, and NextLevel on the last level goes there
    // too, so both ways out reach the ending. Watching a replay of the last level does not set it.
    endingDue = GlobalData::GetCurrentLevel() >= LAST_LEVEL && !ReplayPlayer::IsWatching() && EndingScene::Due();
    ShowRatePopup();
    StartCoroutine(VictoryPopupShowing());
    SetActive(WinPopup, true);
    SetActive(BlackScreen, true);
    StopBoardLoops(gameplayController ? gameplayController->GetComponent<MapController>() : nullptr);
    // The second save of this win. SaveLevelData keeps the higher values, so it can only raise
    // what the banner stored.
    SaveLevelData(Score());
}

Routine GameSceneController::VictoryPopupShowing() {
    co_await WaitForSeconds(STAR_INTERVAL);
    const int score = Score();
    if (VictoryScoreText) VictoryScoreText->SetText(std::to_string(score));
    // The popup always shows at least one star, even below the first requirement.
    const int count = std::max(1, RankReached(score));
    for (int i = 0; i < count && i < int(VictoryStars.size()); ++i) {
        PlayClip(VictoryStars[std::size_t(i)], "LevelStarAppear");
        co_await WaitForSeconds(STAR_INTERVAL);
    }
}

void GameSceneController::SaveLevelData(int score) {
    // Watching a replay wins nothing.
    if (ReplayPlayer::IsWatching()) return;
    const int level = GlobalData::GetCurrentLevel();
    const int stars = RankReached(score);
    // Score and stars each keep their own best: a stored 5000 with 3 stars stays as it is after a
    // run of 3000 with 2.
    const int storedScore = PlayerPrefs::GetInt(ProgressKeys::LevelHighScore(level), 0);
    const int storedStars = PlayerPrefs::GetInt(ProgressKeys::LevelStar(level), 0);
    PlayerPrefs::SetInt(ProgressKeys::LevelHighScore(level), std::max(storedScore, score));
    PlayerPrefs::SetInt(ProgressKeys::LevelStar(level), std::max(storedStars, stars));
    // A next level on the map that cannot be started stays locked, so the map never leads to it.
    const std::string nextProblem = level + 1 <= LAST_LEVEL ? LevelStartCheck::WhyNot(level + 1) : "";
    // Past LAST_LEVEL nextProblem stays empty without a check, so a win on level 120 also stores
    // the key for 121. The condition further down keeps the map from being pointed at that level.
    if (nextProblem.empty()) {
        PlayerPrefs::SetBool(ProgressKeys::LevelUnlocked(level + 1), true);
    } else {
        Log::Error("Level " + std::to_string(level + 1) + " stays locked: " + nextProblem);
    }
    if (level + 1 <= LAST_LEVEL && nextProblem.empty()) {
        LevelSelectScene::NewUnlockedLevel = level + 1;
        LevelSelectScene::needUpdateMoveSquirrelIcon = true;
    }
    PlayerPrefs::Flush();
}

// The fifth victory popup reaches RATE_EVERY_WINS, shows the rating popup and starts the count
// again from 0, so the next one needs five more. Once RATED is stored the method returns early,
// though the count still goes up.
void GameSceneController::ShowRatePopup() {
    ++WinStreak;
    if (PlayerPrefs::GetBool(ProgressKeys::RATED, false)) return;
    if (WinStreak < RATE_EVERY_WINS) return;
    SetActive(RatePopup, true);
    WinStreak = 0;
}

void GameSceneController::HideRatePopup() { SetActive(RatePopup, false); }

void GameSceneController::RateAction() {
    PlayerPrefs::SetBool(ProgressKeys::RATED, true);
    HideRatePopup();
    if (ThirdPartyLibs* ads = ThirdPartyLibs::instance) ads->Rate();
}

void GameSceneController::ShowFailPopup() {
    if (FailureCellController) {
        FailureCellController->InitObjectives();
        FailureCellController->RefreshObjective(false);
        FailureCellController->FinalizeAllObjective();
    }
    GameStat* stat = GameStat::Instance;
    const bool timed = stat && stat->GetLimitType() != GameStat::LIMIT_MOVES;
    // A stuck board is the reason given even on a timed level or with moves left, so it is tested
    // before the limit type.
    const bool stuck = gameplayController && gameplayController->NoMoreMoves();
    if (FailureText) FailureText->SetText(stuck   ? Catalogue::Text("NO MORE MOVES!")
                                          : timed ? Catalogue::Text("OUT OF TIME!")
                                                  : Catalogue::Text("OUT OF MOVES!"));
    if (FailureHint) FailureHint->SetText(FailureLine(stuck, stat ? stat->Progress() : 0));
    SetActive(LosePopup, true);
    SetActive(BlackScreen, true);
    StopBoardLoops(gameplayController ? gameplayController->GetComponent<MapController>() : nullptr);
}

// Being stuck outranks a close miss. Progress averages the goals, so two goals at 50% and 100%
// give 0.75, which just reaches CLOSE_MISS.
std::string GameSceneController::FailureLine(bool stuck, float progress) {
    if (stuck) return Catalogue::Text("No chain was left to link. Give it another go!");
    if (progress >= CLOSE_MISS) return Catalogue::Text("So close! Give it another go.");
    return Catalogue::Text("Not this time. Aim your chains at the goals!");
}

// Shows the popup and leaves isPaused to the caller: PauseGame here, the Escape key in
// GameplayController. Flipping it here as well would undo their change.
void GameSceneController::ShowPausePopup() {
    if (auto* cards = GetComponent<TeachingCards>()) SetActive(cards->PauseButton, !cards->LevelCards().empty());
    SetActive(PausePopup, true);
    SetActive(BlackScreen, true);
}

void GameSceneController::HidePausePopup() {
    SetActive(PausePopup, false);
    SetActive(BlackScreen, false);
}

// Refused until isStarted is set, so the opening banner and its waits cannot be paused.
void GameSceneController::PauseGame() {
    if (!gameplayController || !gameplayController->isStarted) return;
    gameplayController->isPaused = !gameplayController->isPaused;
    ShowPausePopup();
}

void GameSceneController::UnPauseGame() {
    if (!gameplayController || !gameplayController->isStarted) return;
    gameplayController->isPaused = !gameplayController->isPaused;
    HidePausePopup();
}

// Leaving a level that is still being played does not count. The counter goes up even without an
// ads object, and below NUMBER_SHOW_INTERSTITIAL nothing more happens.
void GameSceneController::CountTowardInterstitial() {
    if (!gameplayController || !gameplayController->isEnded) return;
    ++GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL;
    if (GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL < ThirdPartyLibs::NUMBER_SHOW_INTERSTITIAL) return;
    if (ThirdPartyLibs* ads = ThirdPartyLibs::instance) ads->ShowInterstitial();
}

void GameSceneController::RestartGame() {
    CountTowardInterstitial();
    SceneManager::LoadScene("GameScene");
}

void GameSceneController::NextLevel() {
    CountTowardInterstitial();
    // After the last level comes the ending, or the map: never the last level's dialog again.
    if (GlobalData::GetCurrentLevel() >= LAST_LEVEL) {
        GotoHome();
        return;
    }
    // The map offers the next level only when it can be started.
    const int next = GlobalData::GetCurrentLevel() + 1;
    // Has to come before GotoHome, which already starts the load of the map.
    if (LevelStartCheck::WhyNot(next).empty()) LevelSelectScene::InitPlayDialog(next);
    GotoHome();
}

// endingDue is cleared as the ending loads, so one win leads there once. Start also comes here for
// a refused level, when the flag is still false.
void GameSceneController::GotoHome() {
    if (endingDue) {
        endingDue = false;
        FakeLoadingController::AsyncLoadScene(EndingScene::SCENE_NAME);
        return;
    }
    FakeLoadingController::AsyncLoadScene("LevelSelect");
}
