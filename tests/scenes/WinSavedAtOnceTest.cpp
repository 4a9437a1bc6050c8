#include <string>

#include <gtest/gtest.h>

#include "board/MapController.h"
#include "engine/automation/Console.h"
#include "play/GameSceneController.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "progress/PlayerPrefs.h"
#include "progress/PrefsFile.h"
#include "progress/ProgressKeys.h"
#include "support/GamePlaythrough.h"

namespace {
class WinSavedAtOnce : public GamePlaythrough {
protected:
    // Plays the best chains until the level is decided, and stops there: the bonus is still to come.
    bool PlayUntilDecided() {
        Frames(int(GameSceneController::OPENING_WAIT + GameSceneController::BANNER_WAIT) * 60 + 5);
        auto* play = InScene<GameplayController>();
        for (int i = 0; i < 200 && !play->isEnded; ++i) {
            auto chain = BestChain(*InScene<MapController>());
            std::string drag = "drag";
            for (auto [r, c] : chain) drag += " " + std::to_string(r) + "," + std::to_string(c);
            if (chain.empty()) Frames(60);
            else Console::Execute(drag), Console::Execute("settle");
        }
        return play->isEnded;
    }

    // What the save file holds, as the next run would read it.
    static PrefsTable Saved() {
        PlayerPrefs::Unload();
        return PlayerPrefs::table();
    }
};

// The winning chain saves the win before the finishing bonus plays: a game closed at any frame
// after it keeps the next level open, and the popup then saves the final score.
TEST_F(WinSavedAtOnce, TheUnlockIsOnDiskBeforeTheBonusAndTheScoreAfterIt) {
    Open(1, 3);
    ASSERT_TRUE(PlayUntilDecided());
    Frames(2);
    auto* scene = InScene<GameSceneController>();
    ASSERT_TRUE(scene->VictoryBanner->activeSelf()) << "level 1 is won by its best chains";
    ASSERT_FALSE(scene->WinPopup->activeSelf());
    const int scoreAtTheWin = GameStat::Instance->GetResource(GameStat::MonsterType::SCORE);

    PrefsTable saved = Saved();
    EXPECT_EQ(saved.at(ProgressKeys::LevelUnlocked(2)), PrefsValue(true));
    EXPECT_EQ(saved.at(ProgressKeys::LevelHighScore(1)), PrefsValue(std::int32_t(scoreAtTheWin)));
    EXPECT_GE(std::get<std::int32_t>(saved.at(ProgressKeys::LevelStar(1))), 0);

    FramesUntilPopup();
    Frames(1);
    const int finalScore = GameStat::Instance->GetResource(GameStat::MonsterType::SCORE);
    EXPECT_GT(finalScore, scoreAtTheWin) << "the finish stars score";
    EXPECT_EQ(Saved().at(ProgressKeys::LevelHighScore(1)), PrefsValue(std::int32_t(finalScore)));
}
}  // namespace
