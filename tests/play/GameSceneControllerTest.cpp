/*
 * Plays the game scene for level 1 through its opening, pause, win, failure and exits, and checks
 * the popups, the stored progress and the scene that comes next. Open puts a limit row and
 * objectives into the shared GlobalData tables, loads the scene and lets Find pick up the
 * components the tests act on. Those pointers belong to the loaded scene, so a restart must be
 * followed by a few frames and a new Find. Win sets the score and calls the victory popup
 * directly, without playing chains. TearDown puts the changed table rows back, because the tables
 * outlive a test.
 */
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdInterstitial.h"
#include "ads/AdService.h"
#include "ads/ThirdPartyLibs.h"
#include "audio/GameSounds.h"
#include "board/MapController.h"
#include "board/MonsterController.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/animation/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/FakeLoadingController.h"
#include "menus/LevelSelectScene.h"
#include "play/GameSceneController.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "play/GlobalData.h"
#include "play/ObjectiveBanner.h"
#include "play/ObjectiveCell.h"
#include "play/ObjectiveController.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressKeys.h"
#include "scenes/GameSceneBoard.h"
#include "support/PrefsFolder.h"
#include "support/EngineTest.h"

namespace {
using Row = std::vector<int>;
constexpr int LEVEL = 1;
// Five seconds at 60 frames a second, 300 frames from loading the scene to the start of play.
constexpr int OPENING_FRAMES = 5 * 60;

// The whole game scene for level 1, played with settings rows the test chooses, and a fresh store.
class GameSceneFlowTest : public EngineTest {
protected:
    // The win streak, the interstitial count and the level select flags are static, so a value
    // left by an earlier test would change what this one sees.
    void SetUp() override {
        EngineTest::SetUp();
        AdService::Reset();
        dir = UseFreshPrefsFolder("flow");
        GameSceneController::ResetWinStreak();
        GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 0;
        LevelSelectScene::NewUnlockedLevel = -1;
        LevelSelectScene::needUpdateMoveSquirrelIcon = false;
        LevelSelectScene::needShowPlayDialog = false;
        GameSounds::TakePlayed();
        RegisterGameScene();
        GlobalData::LoadLevelData();
        // Saved after LoadLevelData so that TearDown restores the rows as loaded, not empty ones.
        savedLimits = GlobalData::LevelSetting1[LEVEL];
        savedObjectives = GlobalData::LevelSetting2[LEVEL];
    }
    void TearDown() override {
        GlobalData::LevelSetting1[LEVEL] = savedLimits;
        GlobalData::LevelSetting2[LEVEL] = savedObjectives;
        GlobalData::SetCurrentLevel(29);
        EngineTest::TearDown();
        AdService::Reset();
        PlayerPrefs::Unload();
        std::filesystem::remove_all(dir);
    }

    // limit: type, amount, three star scores (as stored, already scaled); objectives: 9 counts.
    void Open(Row limit, Row objectives) {
        // The row arrives with five values and gets its sixth here. It is passed by value, so
        // MOVES_20 and SECONDS_60 keep their five values for the next Open.
        limit.push_back(5);
        // Missing counts become zero, which means no goal: {0, 0, 0, 10} asks for ten red pieces
        // and nothing else.
        objectives.resize(9);
        GlobalData::LevelSetting1[LEVEL] = limit;
        GlobalData::LevelSetting2[LEVEL] = objectives;
        GlobalData::SetCurrentLevel(LEVEL);
        // Both rows and the current level are in place before the load, because the scene takes
        // its limit and goals from them.
        SceneManager::LoadScene(GAME_SCENE);
        Frames(2);
        Find();
    }
    // Refreshes the three pointers from the active scene. A failed ASSERT leaves this helper but
    // not the test that called it.
    void Find() {
        GameObject* game = SceneManager::activeScene()->FindRoot("GameController");
        ASSERT_NE(game, nullptr);
        scene = game->GetComponent<GameSceneController>();
        gameplay = game->GetComponent<GameplayController>();
        stat = game->GetComponent<GameStat>();
    }
    // Adds the difference to the present score, so the total is exactly the one asked for:
    // Win(100) twice in one scene adds 100, then 0.
    void Win(int score) {
        stat->AddResource(GameStat::MonsterType::SCORE, score - stat->GetResource(GameStat::MonsterType::SCORE));
        gameplay->isEnded = true;
        scene->ShowVictoryPopup();
    }
    // A null object counts as not shown, and so does an active one under an inactive parent.
    static bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }
    static float Scale(const GameObject* object) { return object->transform().localScale().x; }

    std::filesystem::path dir;
    Row savedLimits, savedObjectives;
    GameSceneController* scene = nullptr;
    GameplayController* gameplay = nullptr;
    GameStat* stat = nullptr;
};

// The amounts are as written in the table; the scene adds a bonus, so these rows play as 25 moves
// and 75 seconds.
const Row MOVES_20{GameStat::LIMIT_MOVES, 20, 1000, 2000, 3000};
const Row SECONDS_60{GameStat::LIMIT_SECONDS, 60, 1000, 2000, 3000};

TEST_F(GameSceneFlowTest, TheBannerNamesTheGoalAndTheLimit) {
    const struct {
        Row limit;
        Row objectives;
        const char* text;
    } cases[] = {
        {MOVES_20, {0, 0, 0, 10}, "Collect all the required in 25 MOVES."},
        {SECONDS_60, {0, 0, 0, 10}, "Collect all the required in 75 SECS."},
        {MOVES_20, {0, 0, 0, 10, 0, 800, 2}, "Earn the required score in 25 MOVES."},
        {SECONDS_60, {0, 0, 0, 0, 0, 0, 2}, "Collect all the crystals in 75 SECS."},
    };
    // The third row asks for pieces, a score and crystals, and the score decides the wording.
    // Crystals get their own sentence when they are the sole goal, as in the fourth row.
    for (const auto& c : cases) {
        Open(c.limit, c.objectives);
        EXPECT_EQ(scene->objectiveBanner->ObjectiveText->text(), c.text);
    }
}

TEST_F(GameSceneFlowTest, PlayBeginsFiveSecondsAfterTheStartAndPauseWaitsForIt) {
    Open(MOVES_20, {0, 0, 0, 10});
    GameObject* banner = &scene->objectiveBanner->gameObject();
    Frames(60);
    // Play has not begun, so the request must be refused outright: no paused flag and no popup.
    scene->PauseGame();
    EXPECT_FALSE(gameplay->isPaused);
    EXPECT_FALSE(Shown(scene->PausePopup));
    Frames(70);  // past 2 s: the banner pops in
    EXPECT_TRUE(banner->GetComponent<Animation>()->isPlaying());
    EXPECT_GT(Scale(banner), 0.5f);
    // Open ran 2 frames and the steps above 130, so this stops at frame 295, five short of the
    // start. The next 10 frames cross frame 300, which leaves a few frames of slack on either
    // side.
    Frames(OPENING_FRAMES - 2 - 130 - 5);
    EXPECT_FALSE(gameplay->isStarted);
    Frames(10);
    EXPECT_TRUE(gameplay->isStarted);
    // A process still running would mean the board takes no input although play has begun.
    EXPECT_FALSE(gameplay->IsOnProcess());

    scene->PauseGame();
    EXPECT_TRUE(gameplay->isPaused);
    EXPECT_TRUE(Shown(scene->PausePopup));
    EXPECT_TRUE(Shown(scene->BlackScreen));
    scene->UnPauseGame();
    EXPECT_FALSE(gameplay->isPaused);
    EXPECT_FALSE(Shown(scene->PausePopup));
    EXPECT_FALSE(Shown(scene->BlackScreen));
}

TEST_F(GameSceneFlowTest, TheFailurePopupTitlesTheLimitAndShowsEachGoal) {
    const struct {
        Row limit;
        const char* title;
    } cases[] = {{MOVES_20, "OUT OF MOVES!"}, {SECONDS_60, "OUT OF TIME!"}};
    // The popup is called directly with the limit not used up, so the title has to come from the
    // limit's type and not from what is left of it.
    for (const auto& c : cases) {
        Open(c.limit, {0, 0, 0, 10, 0, 0, 0, 0, 0});
        stat->AddResource(GameStat::MonsterType::RED, 4);
        scene->ShowFailPopup();
        EXPECT_EQ(scene->FailureText->text(), c.title);
        EXPECT_TRUE(Shown(scene->LosePopup));
        EXPECT_TRUE(Shown(scene->BlackScreen));
        // Goals of zero get no cell, so one goal out of nine gives one cell. ASSERT is needed
        // because the next line indexes it.
        ASSERT_EQ(scene->FailureCellController->ObjectiveCells.size(), 1u);
        ObjectiveCell* cell = scene->FailureCellController->ObjectiveCells[0];
        EXPECT_EQ(cell->info->text(), "4/10");
        EXPECT_TRUE(Shown(&cell->infoIcon->gameObject()));
        // Four of ten leaves the goal unmet, so the icon must carry the failed sprite.
        EXPECT_EQ(cell->infoIcon->sprite(), cell->SpriteFailed);
    }
}

// The line under the goals says how close the player came: most of what was asked collected or not.
TEST_F(GameSceneFlowTest, TheFailureLineTellsACloseMissFromAFarOne) {
    const char* const CLOSE = "So close! Give it another go.";
    const char* const FAR = "Not this time. Aim your chains at the goals!";
    const struct {
        Row objectives;
        int red, blue;
        const char* line;
    } cases[] = {
        {{0, 0, 0, 12}, 0, 0, FAR},          // 0 of 12
        {{0, 0, 0, 12}, 8, 0, FAR},          // two thirds
        {{0, 0, 0, 12}, 9, 0, CLOSE},        // three quarters
        {{10, 0, 0, 10}, 10, 6, CLOSE},      // one goal met, the other over half way
        {{10, 0, 0, 10}, 30, 0, FAR},        // one goal met many times over, the other not begun
    };
    // The turning point lies above 8 of 12 and no higher than 9 of 12. Collecting past a goal
    // earns nothing extra: 30 red and no blue count as 10 of 20, a far miss, while 10 red and 6
    // blue make 16 of 20, a close one. Without that cap the last case would read as 30 of 20.
    for (const auto& c : cases) {
        Open(MOVES_20, c.objectives);
        stat->AddResource(GameStat::MonsterType::RED, c.red);
        stat->AddResource(GameStat::MonsterType::BLUE, c.blue);
        scene->ShowFailPopup();
        EXPECT_EQ(scene->FailureHint->text(), c.line) << c.red << " red, " << c.blue << " blue";
    }
}

TEST_F(GameSceneFlowTest, AWinBelowOneStarShowsOneStarButStoresNone) {
    Open(MOVES_20, {0, 0, 0, 10});
    // 400 is below the 1000 points of the first star. The popup still shows one star, while the
    // store must keep the true count of zero.
    Win(400);
    EXPECT_TRUE(Shown(scene->WinPopup));
    EXPECT_TRUE(Shown(scene->BlackScreen));
    // Gives the popup a second to bring the score text and the star scales to their final values.
    Frames(60);
    EXPECT_EQ(scene->VictoryScoreText->text(), "400");
    EXPECT_FLOAT_EQ(Scale(scene->VictoryStars[0]), 1);
    EXPECT_FLOAT_EQ(Scale(scene->VictoryStars[1]), 0);
    EXPECT_FLOAT_EQ(Scale(scene->VictoryStars[2]), 0);

    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LevelStar(LEVEL)), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LevelHighScore(LEVEL)), 400);
    EXPECT_TRUE(PlayerPrefs::GetBool(ProgressKeys::LevelUnlocked(LEVEL + 1)));
    EXPECT_EQ(LevelSelectScene::NewUnlockedLevel, LEVEL + 1);
    EXPECT_TRUE(LevelSelectScene::needUpdateMoveSquirrelIcon);
    // Flushed: a new run reads the result back.
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LevelHighScore(LEVEL)), 400);
}

TEST_F(GameSceneFlowTest, AWorseReplayKeepsTheStoredBestAndAGoodOneShowsEveryStar) {
    Open(MOVES_20, {0, 0, 0, 10});
    // Set after Open and before Win, so the win finds a better result in the store. 1200 points
    // are worth one star, which must overwrite neither the 2500 points nor the two stars.
    PlayerPrefs::SetInt(ProgressKeys::LevelHighScore(LEVEL), 2500);
    PlayerPrefs::SetInt(ProgressKeys::LevelStar(LEVEL), 2);
    Win(1200);
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LevelHighScore(LEVEL)), 2500);
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LevelStar(LEVEL)), 2);

    // The store is kept across this second Open, so 3100 has to beat the 2500 saved above. It also
    // passes the third star at 3000.
    Open(MOVES_20, {0, 0, 0, 10});
    Win(3100);
    Frames(60);
    for (GameObject* star : scene->VictoryStars) EXPECT_FLOAT_EQ(Scale(star), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LevelHighScore(LEVEL)), 3100);
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LevelStar(LEVEL)), 3);
}

// The first win of the last level leads on to the closing screen, by NEXT or by the map button;
// a later win goes back to the map. Neither offers the last level's dialog again.
TEST_F(GameSceneFlowTest, WinningTheLastLevelLeadsToTheEndingOnceAndNeverToItsOwnDialog) {
    // byNext picks the NEXT button over the map button, seenBefore says whether the ending was
    // already watched, and scene is where the player must land.
    struct Case {
        bool byNext;
        bool seenBefore;
        const char* scene;
    };
    for (Case c : {Case{true, false, "Ending"}, Case{false, false, "Ending"}, Case{true, true, "LevelSelect"},
                   Case{false, true, "LevelSelect"}}) {
        PlayerPrefs::SetBool(ProgressKeys::ENDING_SEEN, c.seenBefore);
        LevelSelectScene::needShowPlayDialog = false;
        // Cleared for each case: two cases in a row expect the same scene, and a name left by the
        // first would let the second pass without any navigation.
        FakeLoadingController::NextSceneName.clear();
        Open(MOVES_20, {0, 0, 0, 10});
        // The scene is opened as level 1 and renamed to 120 just before the win. Progress is then
        // stored for 120, while the star scores stay those of MOVES_20, so 1500 points give one
        // star.
        GlobalData::SetCurrentLevel(120);
        Win(1500);
        // The key for level 121 is written, yet the map must not be told of a new level:
        // NewUnlockedLevel keeps the -1 from SetUp and the icon has no move to make.
        EXPECT_TRUE(PlayerPrefs::GetBool(ProgressKeys::LevelUnlocked(121)));
        EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LevelStar(120)), 1);
        EXPECT_EQ(LevelSelectScene::NewUnlockedLevel, -1);
        EXPECT_FALSE(LevelSelectScene::needUpdateMoveSquirrelIcon);

        if (c.byNext)
            scene->NextLevel();
        else
            scene->GotoHome();
        // The flag was cleared above, so a true value here could only come from the exit just
        // taken.
        EXPECT_FALSE(LevelSelectScene::needShowPlayDialog) << "level 120's dialog is not offered again";
        EXPECT_EQ(FakeLoadingController::NextSceneName, c.scene) << (c.byNext ? "NEXT" : "map") << (c.seenBefore ? ", a later win" : ", the first win");
    }
}

TEST_F(GameSceneFlowTest, TheRatingPopupComesWithEveryFifthWinUntilThePlayerRates) {
    Open(MOVES_20, {0, 0, 0, 10});
    std::vector<int> shownOn;
    for (int win = 1; win <= 15; ++win) {
        Win(100);
        if (Shown(scene->RatePopup)) shownOn.push_back(win);
        // Hidden after every win, so a popup seen on the next round was opened by that win and is
        // not left over.
        scene->HideRatePopup();
    }
    EXPECT_EQ(shownOn, (std::vector<int>{5, 10, 15}));

    scene->ShowFailPopup();  // failures do not count
    // The count stood at a multiple of five after win 15. If the failure had counted, the popup
    // would come with the fourth of these wins.
    for (int win = 1; win <= 4; ++win) Win(100);
    EXPECT_FALSE(Shown(scene->RatePopup));
    Win(100);
    ASSERT_TRUE(Shown(scene->RatePopup));
    scene->RateAction();
    EXPECT_FALSE(Shown(scene->RatePopup));
    EXPECT_TRUE(PlayerPrefs::GetBool(ProgressKeys::RATED));
    // Ten more wins pass two multiples of five, so both chances to ask again are covered.
    for (int win = 1; win <= 10; ++win) {
        Win(100);
        EXPECT_FALSE(Shown(scene->RatePopup)) << win;
    }
}

TEST_F(GameSceneFlowTest, OnlyTheSecondWayOutOfAnEndedLevelShowsTheInterstitial) {
    Open(MOVES_20, {0, 0, 0, 10});
    // The delay in seconds is turned into frames and rounded up, with one more so that loading
    // ends within this wait.
    Frames(int(std::ceil(AdService::LOAD_DELAY * 60)) + 1);  // the interstitial loads
    ThirdPartyLibs* ads = ThirdPartyLibs::instance;
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->interstitial && ads->interstitial->IsLoaded());

    // The restart comes before the level has ended, so it must leave the count at zero.
    scene->RestartGame();  // during play: not counted
    EXPECT_EQ(GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL, 0);
    Frames(2);
    // The restart loaded the scene anew, so scene and gameplay must be fetched again before they
    // are used. The ads object is kept through the restarts and needs no new lookup.
    Find();
    gameplay->isEnded = true;
    scene->RestartGame();
    // The first exit from an ended level raises the count without showing anything; the second
    // one, below, shows the interstitial.
    EXPECT_EQ(GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL, 1);
    EXPECT_FALSE(ads->interstitial->showing());
    Frames(2);
    Find();
    gameplay->isEnded = true;
    scene->RestartGame();
    EXPECT_TRUE(ads->interstitial->showing());
}

TEST_F(GameSceneFlowTest, TheVictoryBannerPlaysWithItsSound) {
    Open(MOVES_20, {0, 0, 0, 10});
    // Drops the sounds played while opening, because the check below compares the whole list.
    GameSounds::TakePlayed();
    scene->ShowVictoryBanner();
    EXPECT_TRUE(Shown(scene->VictoryBanner));
    EXPECT_TRUE(scene->VictoryBanner->GetComponent<Animation>()->isPlaying());
    EXPECT_EQ(GameSounds::TakePlayed(), (std::vector<std::string>{"sfxPass"}));
}

// Every piece on the board becomes what `make` says for its cell.
void Repaint(MapController& map, const std::function<void(MonsterController&, int, int)>& make) {
    // Cells without a piece are skipped and stay empty. Pieces are changed in place, so the array
    // keeps the same objects.
    for (int r = 0; r < MapController::MAP_HEIGHT; ++r)
        for (int c = 0; c < MapController::MAP_WIDTH; ++c)
            if (MonsterController* piece = map.MonsterArray[r][c]) make(*piece, r, c);
}

// Ice that cannot be selected leaves nothing to link in a chain and nothing for a reroll to move,
// so a board full of it cannot be mended.
void FreezeIntoIce(MonsterController& piece, int, int) {
    piece.InitObject(MonsterController::KIND_ICE, MapController::ICE_HITS);
    piece.SetIsSelectable(false);
}

TEST_F(GameSceneFlowTest, ABoardThatNoRerollCanMendEndsTheLevelWithNoMoreMoves) {
    // Both limit types run because the title must name the missing moves in either case, not the
    // moves or the time that are still left.
    for (const Row& limit : {MOVES_20, SECONDS_60}) {
        Open(limit, {0, 0, 0, 10});
        Frames(OPENING_FRAMES);
        ASSERT_TRUE(gameplay->isStarted);
        // Done after play has begun. A board without a move during the opening takes another path,
        // which the next test covers.
        Repaint(*gameplay->GetComponent<MapController>(), FreezeIntoIce);
        GameSounds::TakePlayed();
        // The board settles after a chain, as the refill reports it.
        gameplay->SetIsOnProcess(true);
        // Ending the process is what makes the level look for a move, so the flag has to be set
        // first for there to be something to finish.
        gameplay->FinishProcessing();
        Frames(2);
        EXPECT_TRUE(gameplay->isEnded);
        EXPECT_TRUE(gameplay->NoMoreMoves());
        EXPECT_TRUE(Shown(scene->LosePopup));
        EXPECT_EQ(scene->FailureText->text(), "NO MORE MOVES!");
        EXPECT_EQ(scene->FailureHint->text(), "No chain was left to link. Give it another go!");
        auto sounds = GameSounds::TakePlayed();
        // Searched for in the list, since other sounds may play in the same frames.
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sfxFailed"), sounds.end());
    }
}

TEST_F(GameSceneFlowTest, ABoardDealtWithoutAMoveIsRerolledBeforePlayOrEndsTheLevelWhenNoneCanBeMade) {
    const struct {
        const char* name;
        // The first deal colours a piece (2 * row + column) % 5. A step right changes that by 1,
        // down by 2, down-right by 3 and down-left by 1, never by a multiple of 5, so no two
        // neighbours match. Row 0 reads 0 1 2 3 4 and row 1 reads 2 3 4 0 1.
        std::function<void(MonsterController&, int, int)> deal;
        bool playable;
    } cases[] = {
        // Five colours, no two touching pieces alike: a shuffle finds a move.
        {"no move", [](MonsterController& p, int r, int c) { p.InitObject(MonsterController::KIND_MONSTER, (2 * r + c) % 5); }, true},
        {"nothing that moves", FreezeIntoIce, false},
    };
    for (const auto& c : cases) {
        Open(MOVES_20, {0, 0, 0, 10});
        auto* map = gameplay->GetComponent<MapController>();
        Repaint(*map, c.deal);
        // Confirms that the deal really left no move; otherwise the rest of the case would prove
        // nothing.
        ASSERT_FALSE(map->HasAvailableMove()) << c.name;
        GameSounds::TakePlayed();
        Frames(OPENING_FRAMES);
        EXPECT_TRUE(gameplay->isStarted) << c.name;
        // The level counts as started either way. When no move can be made it is ended in the same
        // span, so both flags are then true.
        EXPECT_EQ(gameplay->isEnded, !c.playable) << c.name;
        EXPECT_EQ(map->HasAvailableMove(), c.playable) << c.name;
        auto sounds = GameSounds::TakePlayed();
        // The sound belongs to a successful reroll: it plays once when the board is mended and not
        // at all when the level ends.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfxNoMoreMove"), c.playable ? 1 : 0) << c.name;
        if (!c.playable) {
            EXPECT_EQ(scene->FailureText->text(), "NO MORE MOVES!");
        }
    }
}

TEST_F(GameSceneFlowTest, ALevelThatCannotBeStartedSendsThePlayerBackToTheMapAndUnlocksNothing) {
    // Lies inside the test's own folder, so TearDown removes it along with the prefs.
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::create_directories(assets / "MapData");
    const struct {
        const char* name;
        const char* map;  // the level's map in the assets folder, or none
        bool dropSettingsRow;
        const char* reason;
    } cases[] = {
        {"no settings row", "0\t0\t0\t0\t0\t0\n", true, "it has no row in LevelSetting1"},
        {"no map", nullptr, false, "it has no map MapData/LevelData-1"},
        {"unreadable map", "\x7f\xff\txx\n\t-\n", false, "its map MapData/LevelData-1 cannot be read"},
        {"map of water", "2\t2\t2\t2\t2\t2\n", false, "its map MapData/LevelData-1 cannot be read"},
    };
    for (const auto& c : cases) {
        // The map of the case before must go, or the case without a map would find one.
        std::filesystem::remove(assets / "MapData" / "LevelData-1.txt");
        if (c.map) std::ofstream(assets / "MapData" / "LevelData-1.txt") << c.map;
        Resources::SetRoot(assets.string());
        // The first case erases the row, so it is put back before each case decides whether to
        // drop it.
        GlobalData::LevelSetting1[LEVEL] = savedLimits;
        if (c.dropSettingsRow) GlobalData::LevelSetting1.erase(LEVEL);
        FakeLoadingController::NextSceneName.clear();
        Log::Clear();
        GlobalData::SetCurrentLevel(LEVEL);
        // Loaded by hand because Open would write a settings row and undo the first case.
        SceneManager::LoadScene(GAME_SCENE);
        Frames(2);
        Find();
        EXPECT_TRUE(Log::Contains(std::string("Level 1 cannot be started: ") + c.reason)) << c.name;
        EXPECT_EQ(FakeLoadingController::NextSceneName, "LevelSelect") << c.name;
        // Asks for the key and not its value: a stored false would also be a trace of the failed
        // start.
        EXPECT_FALSE(PlayerPrefs::HasKey(ProgressKeys::LevelUnlocked(LEVEL))) << c.name;
        // Runs past the usual start time to show that play does not begin late while the player is
        // being sent back.
        Frames(OPENING_FRAMES);
        EXPECT_FALSE(gameplay->isStarted) << c.name;
    }
}

TEST_F(GameSceneFlowTest, AWinBeforeALevelThatCannotBeStartedLeavesItLockedAndTheMapOffersNothing) {
    Open(MOVES_20, {0, 0, 0, 10});
    // Copied before the erase and put back at the end, because TearDown restores the rows of level
    // 1 and not of level 2.
    const Row nextLimits = GlobalData::LevelSetting1[LEVEL + 1];
    GlobalData::LevelSetting1.erase(LEVEL + 1);
    // Winning would normally unlock level 2. Without a settings row that level could not start, so
    // no key is written and the map hears of no new level.
    Win(1500);
    EXPECT_FALSE(PlayerPrefs::HasKey(ProgressKeys::LevelUnlocked(LEVEL + 1)));
    EXPECT_EQ(LevelSelectScene::NewUnlockedLevel, -1);
    EXPECT_TRUE(Log::Contains("Level 2 stays locked: it has no row in LevelSetting1"));
    // With level 2 locked, NEXT leads to the map and must not ask it to open a dialog.
    scene->NextLevel();
    EXPECT_FALSE(LevelSelectScene::needShowPlayDialog);
    EXPECT_EQ(FakeLoadingController::NextSceneName, "LevelSelect");
    GlobalData::LevelSetting1[LEVEL + 1] = nextLimits;
}
}
