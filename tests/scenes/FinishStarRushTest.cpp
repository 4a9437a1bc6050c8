#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/GameSounds.h"
#include "board/MapController.h"
#include "engine/input/Input.h"
#include "play/FinishStarRush.h"
#include "engine/core/Time.h"
#include "play/GameSceneController.h"
#include "play/GameStat.h"
#include "play/ReplayPlayer.h"
#include "scenes/GameSceneBoard.h"
#include "play/ReplayHashes.h"
#include "play/ReplayRecorder.h"
#include "support/GamePlaythrough.h"

namespace {
struct Ending {
    int frames = 0;  // from the first finish star to the victory popup
    int score = 0;
    int stars = 0;
    std::vector<std::string> sounds;
    std::string board;
};

class FinishStarRushTest : public GamePlaythrough, public testing::WithParamInterface<int> {
protected:
    enum class Tap { None, DuringTheStars, DuringTheBanner };

    static void TapTheScreen() {
        Input::Queue({Input::Event::Kind::PointerDown, {240, 400}});
        Input::Queue({Input::Event::Kind::PointerUp, {240, 400}});
    }

    // Plays the recorded win again up to its finish stars, taps (during them, during the victory
    // banner before them, or not at all), and runs to the popup.
    Ending PlayTheEnding(const Replay& win, Tap tap) {
        std::string error;
        EXPECT_TRUE(ReplayPlayer::Queue(win, error)) << error;
        SceneManager::LoadScene(GAME_SCENE);
        Frames(2);
        auto* rush = InScene<FinishStarRush>();
        GameObject* banner = InScene<GameSceneController>()->VictoryBanner;
        for (int i = 0; i < 60 * 60 * 10 && !banner->activeSelf(); ++i) Frames(1);
        EXPECT_TRUE(banner->activeSelf());
        if (tap == Tap::DuringTheBanner) {
            Frames(60);
            TapTheScreen();
            Frames(2);
            EXPECT_EQ(Time::timeScale(), 1) << "the banner itself is not hurried";
        }
        for (int i = 0; i < 60 * 60 * 10 && !rush->running(); ++i) Frames(1);
        EXPECT_TRUE(rush->running());
        GameSounds::TakePlayed();
        if (tap == Tap::DuringTheStars) TapTheScreen();
        Ending ending;
        ending.frames = FramesUntilPopup();
        EXPECT_EQ(Time::timeScale(), 1) << "the popup comes at normal speed";
        ending.sounds = GameSounds::TakePlayed();
        GameStat* stat = GameStat::Instance;
        ending.score = stat->GetResource(GameStat::MonsterType::SCORE);
        for (int rank = 3; rank >= 1 && !ending.stars; --rank)
            if (ending.score >= stat->GetStarReq(rank)) ending.stars = rank;
        ending.board = ReplayHashes::Board(*InScene<MapController>());
        return ending;
    }
};

// A tap during the finish stars, or during the victory banner before them, plays them faster:
// the same stars, score, board and sounds in the same order, and the popup sooner.
TEST_P(FinishStarRushTest, ATapHurriesTheFinishStarsAndChangesNothingElse) {
    const int level = GetParam();
    Open(level, 6);
    ASSERT_TRUE(PlayToTheEnd(120));
    Replay win = InScene<ReplayRecorder>()->attempt();
    ASSERT_EQ(win.outcome, "won");

    Ending untapped = PlayTheEnding(win, Tap::None);
    for (Tap when : {Tap::DuringTheStars, Tap::DuringTheBanner}) {
        SCOPED_TRACE(when == Tap::DuringTheStars ? "tap during the stars" : "tap during the banner");
        Ending tapped = PlayTheEnding(win, when);
        EXPECT_EQ(tapped.score, untapped.score);
        EXPECT_EQ(tapped.score, win.score);
        EXPECT_EQ(tapped.stars, untapped.stars);
        EXPECT_EQ(tapped.board, untapped.board);
        EXPECT_EQ(tapped.sounds, untapped.sounds);
        EXPECT_LT(tapped.frames * 2, untapped.frames);
    }
    RecordProperty("framesToPopup", untapped.frames);
}

INSTANTIATE_TEST_SUITE_P(TimeLevels, FinishStarRushTest, testing::Values(7, 9),
                         [](const auto& param) { return "Level" + std::to_string(param.param); });
}  // namespace
