#include <string>

#include <gtest/gtest.h>

#include "board/ChainSearch.h"
#include "board/MapController.h"
#include "engine/automation/Console.h"
#include "engine/core/Random.h"
#include "play/FirstLevelGuide.h"
#include "play/GameSceneController.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressKeys.h"
#include "support/GamePlaythrough.h"

namespace {
constexpr int OPENING_FRAMES = int(GameSceneController::OPENING_WAIT + GameSceneController::BANNER_WAIT) * 60;

class FirstLevelGuideTest : public GamePlaythrough {
protected:
    FirstLevelGuide* OpenLevel(int level) {
        Open(level, 5);
        return InScene<FirstLevelGuide>();
    }
};

// The first start of level 1: the hand waits for the opening banner, draws the best chain for
// the objectives, and goes for good at the player's first chain.
TEST_F(FirstLevelGuideTest, ShowsTheFirstChainOnceOnly) {
    FirstLevelGuide* guide = OpenLevel(1);
    Frames(OPENING_FRAMES - 30);
    EXPECT_FALSE(guide->showing()) << "not during the opening";
    const Random::Position before = Random::position();
    Frames(32);
    ASSERT_TRUE(guide->showing());

    auto best = ChainSearch::Best(ChainSearch::Read(*InScene<MapController>()), ChainSearch::ReadNeeds(*GameStat::Instance));
    ASSERT_TRUE(best);
    ASSERT_EQ(guide->path().size(), best->chain.size());
    std::string drag = "drag";
    for (std::size_t i = 0; i < best->chain.size(); ++i) {
        const ChainSearch::Cell& cell = best->chain[i];
        Vector3 centre = MapController::CellCentre(cell.row, cell.col);
        EXPECT_EQ(guide->path()[i].x, centre.x);
        EXPECT_EQ(guide->path()[i].y, centre.y);
        drag += " " + std::to_string(cell.row) + "," + std::to_string(cell.col);
    }
    // The hand goes from cell to cell along the chain.
    Frames(int(FirstLevelGuide::STEP_TIME * 60));
    Vector3 at = guide->hand->transform().localPosition();
    EXPECT_NEAR(at.x, guide->path()[1].x, 0.05f);
    EXPECT_NEAR(at.y, guide->path()[1].y, 0.05f);
    EXPECT_EQ(Random::position().draws, before.draws) << "the guide draws no random number";

    // A short touch is not a chain; the first chain is.
    Console::Execute("drag " + std::to_string(best->chain[0].row) + "," + std::to_string(best->chain[0].col));
    EXPECT_TRUE(guide->showing());
    Console::Execute(drag);
    EXPECT_FALSE(guide->showing());
    Console::Execute("settle");
    Frames(60 * 20);
    EXPECT_FALSE(guide->showing());

    // It never comes back, even before the level is won.
    EXPECT_FALSE(PlayerPrefs::HasKey(ProgressKeys::LevelHighScore(1)));
    guide = OpenLevel(1);
    Frames(OPENING_FRAMES + 60);
    EXPECT_FALSE(guide->showing());
}

TEST_F(FirstLevelGuideTest, OnlyForAFirstStartOfTheFirstLevel) {
    struct Case {
        int level;
        bool wonBefore;
    };
    for (Case test : {Case{2, false}, Case{1, true}}) {
        if (test.wonBefore) PlayerPrefs::SetInt(ProgressKeys::LevelHighScore(1), 3000);
        FirstLevelGuide* guide = OpenLevel(test.level);
        Frames(OPENING_FRAMES + 60);
        EXPECT_FALSE(guide->showing()) << "level " << test.level;
    }
}
}  // namespace
