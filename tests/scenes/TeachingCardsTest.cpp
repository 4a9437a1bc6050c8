#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/MapController.h"
#include "board/MonsterController.h"
#include "engine/automation/Console.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "play/GameSceneController.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "play/Novelties.h"
#include "play/ReplayHashes.h"
#include "play/ReplayPlayer.h"
#include "play/ReplayRecorder.h"
#include "play/TeachingCards.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressKeys.h"
#include "scenes/GameSceneBoard.h"
#include "support/GamePlaythrough.h"

namespace {
using Thing = Novelties::Thing;
constexpr int OPENING_FRAMES = int(GameSceneController::OPENING_WAIT + GameSceneController::BANNER_WAIT) * 60;

class TeachingCardsTest : public GamePlaythrough {
protected:
    void SetUp() override {
        GamePlaythrough::SetUp();
        TeachingCards::SetEnabled(true);
        Novelties::Forget();
    }
    void TearDown() override {
        TeachingCards::SetEnabled(false);
        GamePlaythrough::TearDown();
    }

    TeachingCards* OpenLevel(int level, std::uint32_t seed = 5) {
        Open(level, seed);
        Frames(OPENING_FRAMES + 2);
        return InScene<TeachingCards>();
    }
    // A tap anywhere, as the player takes a card away.
    void Tap() {
        Input::Queue({Input::Event::Kind::PointerDown, {240, 400}});
        Frames(1);
        Input::Queue({Input::Event::Kind::PointerUp, {240, 400}});
        Frames(2);
    }
    // Takes every card away; the cards it saw, in order.
    std::vector<Thing> TapAway(TeachingCards* cards) {
        std::vector<Thing> seen;
        for (int i = 0; i < 20 && cards->busy(); ++i) {
            if (cards->showing()) {
                seen.push_back(cards->current());
                Frames(20);  // the card scales in
                Tap();
            } else {
                Frames(1);
            }
        }
        return seen;
    }
    static bool Saved(Thing thing) {
        PlayerPrefs::Unload();  // what a new run reads from the file
        return PlayerPrefs::HasKey(TeachingCards::Key(thing)) && PlayerPrefs::GetBool(TeachingCards::Key(thing), false);
    }
};

// The level that first holds a thing is found in the level data, not in a list.
TEST_F(TeachingCardsTest, TheLevelThatBringsAThingIsTheFirstWhoseDataHoldsIt) {
    for (Thing thing : Novelties::ON_LEVELS) {
        const int first = Novelties::FirstLevelWith(thing);
        ASSERT_GT(first, 0) << Novelties::Name(thing) << " is on some level";
        const auto brought = Novelties::BroughtBy(first);
        EXPECT_NE(std::find(brought.begin(), brought.end(), thing), brought.end()) << Novelties::Name(thing);
        for (int level = 1; level < first; ++level) {
            const auto held = Novelties::Of(level);
            EXPECT_EQ(std::find(held.begin(), held.end(), thing), held.end()) << Novelties::Name(thing) << " on " << level;
        }
    }
    EXPECT_TRUE(Novelties::BroughtBy(1).empty()) << "the first level holds only monsters";
}

// A fresh player meets each card on the level that brings it, before play starts; it goes at a
// tap, and neither that level nor a later one holding the thing shows it again, after a restart too.
TEST_F(TeachingCardsTest, EachCardShowsOnItsLevelOnceAndNeverAgain) {
    std::vector<Thing> seen;
    for (Thing thing : Novelties::ON_LEVELS) {
        SCOPED_TRACE(Novelties::Name(thing));
        // A level that brings two things showed both cards already.
        if (std::find(seen.begin(), seen.end(), thing) != seen.end()) continue;
        const int level = Novelties::FirstLevelWith(thing);
        TeachingCards* cards = OpenLevel(level);
        ASSERT_TRUE(cards->showing());
        EXPECT_FALSE(InScene<GameplayController>()->isStarted) << "play waits for the card";
        const std::vector<Thing> shown = TapAway(cards);
        EXPECT_EQ(shown, Novelties::BroughtBy(level));
        seen.insert(seen.end(), shown.begin(), shown.end());
        Frames(2);
        EXPECT_TRUE(InScene<GameplayController>()->isStarted) << "the last tap starts play";
        EXPECT_TRUE(Saved(thing));

        cards = OpenLevel(level);
        EXPECT_FALSE(cards->showing()) << "not on a second start";
        EXPECT_TRUE(InScene<GameplayController>()->isStarted);
    }
    // Every later level holds only things met by now.
    for (int level = 1; level <= Novelties::LAST_LEVEL; level += 17) {
        if (Novelties::Of(level).empty()) continue;
        TeachingCards* cards = OpenLevel(level);
        EXPECT_FALSE(cards->showing()) << "level " << level;
    }
}

// A store without the keys shows the cards as new, whatever else it holds; a seen key hides one.
TEST_F(TeachingCardsTest, OnlyTheUnseenCardsOfALevelShow) {
    const int level = Novelties::FirstLevelWith(Thing::FiveColours);
    const auto brought = Novelties::BroughtBy(level);
    PlayerPrefs::SetInt(ProgressKeys::LevelHighScore(level - 1), 5000);
    PlayerPrefs::SetBool(TeachingCards::Key(brought.front()), true);
    std::vector<Thing> seen = TapAway(OpenLevel(level));
    EXPECT_EQ(seen, std::vector<Thing>(brought.begin() + 1, brought.end()));
}

// The first bomb and the first blitz on a settled board get their card, the hand on the piece,
// while play waits; the next ones get none.
TEST_F(TeachingCardsTest, TheFirstBombAndBlitzOnTheBoardArePointedAt) {
    struct Case {
        int kind;
        Thing thing;
    };
    for (Case test : {Case{MonsterController::KIND_BOMB, Thing::Bomb}, Case{MonsterController::KIND_V_BLITZ, Thing::Blitz}}) {
        SCOPED_TRACE(Novelties::Name(test.thing));
        TeachingCards* cards = OpenLevel(1);
        ASSERT_FALSE(cards->showing());
        for (auto [row, col] : {std::pair{1, 4}, std::pair{6, 2}}) {
            Console::Execute("place " + std::to_string(row) + " " + std::to_string(col) + " " + std::to_string(test.kind) + " 2");
            Frames(2);
            if (row == 6) {
                EXPECT_FALSE(cards->showing()) << "a second one is no news";
                continue;
            }
            ASSERT_TRUE(cards->showing());
            EXPECT_EQ(cards->current(), test.thing);
            EXPECT_TRUE(InScene<GameplayController>()->isPaused);
            ASSERT_TRUE(cards->Pointer->activeSelf());
            const Vector3 hand = cards->Pointer->transform().localPosition();
            const Vector3 cell = MapController::CellCentre(row, col);
            EXPECT_LT(std::abs(hand.x - cell.x), MapController::GRID_SIZE / 2);
            EXPECT_LT(std::abs(hand.y - cell.y), MapController::GRID_SIZE / 2);
            TapAway(cards);
            EXPECT_FALSE(cards->Pointer->activeSelf());
            EXPECT_FALSE(InScene<GameplayController>()->isPaused);
            EXPECT_TRUE(Saved(test.thing));
        }
    }
}

// The pause popup shows the level's cards again, seen or not, and comes back after the last.
TEST_F(TeachingCardsTest, ThePausePopupShowsTheLevelsCardsAgain) {
    const int level = Novelties::FirstLevelWith(Thing::Ice);
    TeachingCards* cards = OpenLevel(level);
    TapAway(cards);
    auto* scene = InScene<GameSceneController>();
    scene->PauseGame();
    ASSERT_TRUE(cards->PauseButton->activeSelf());
    cards->ShowAgain();
    EXPECT_FALSE(scene->PausePopup->activeSelf());
    const std::vector<Thing> again = TapAway(cards);
    EXPECT_EQ(again, Novelties::Of(level));
    EXPECT_TRUE(scene->PausePopup->activeSelf());
    EXPECT_TRUE(InScene<GameplayController>()->isPaused) << "still paused under the popup";

    // The first level holds nothing to tell.
    OpenLevel(1);
    InScene<GameSceneController>()->PauseGame();
    EXPECT_FALSE(InScene<TeachingCards>()->PauseButton->activeSelf());
}

// The same seed and touches play the same game with cards as without: the recorded game, cards
// and all, played again by its touches alone (a replay shows no card) ends on the same board.
TEST_F(TeachingCardsTest, CardsChangeNeitherTheBoardNorTheDraws) {
    Open(Novelties::FirstLevelWith(Thing::Clock), 11);
    auto* cards = InScene<TeachingCards>();
    int shown = 0;
    ASSERT_TRUE(PlayToTheEnd(30, 200, [&] { shown += int(TapAway(cards).size()); }));
    ASSERT_GT(shown, 0);
    const Replay played = InScene<ReplayRecorder>()->attempt();
    RecordProperty("cardsShown", shown);

    ReplayPlayer* player = Watch(played);
    ASSERT_TRUE(player->finished());
    EXPECT_FALSE(InScene<TeachingCards>()->showing());
    EXPECT_TRUE(ReplayPlayer::PlayedAsRecorded()) << player->Result();
    EXPECT_EQ(ReplayHashes::Board(*InScene<MapController>()), played.boardHash);
    EXPECT_EQ(GameStat::Instance->GetResource(GameStat::MonsterType::SCORE), played.score);
}
}  // namespace
