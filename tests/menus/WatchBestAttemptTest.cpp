/*
 * Checks when the play dialog offers the best attempt stored for level 3 and what pressing its
 * button does. Each case first writes a best-attempt file, or none, then opens the dialog on the
 * level select scene and reads whether the offer is active. Only a case that is offered goes on to
 * press the button, which must start the replay and carry it into the game scene. The file has to
 * be written before the dialog opens.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "ads/BuildSettings.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "menus/LevelSelectScene.h"
#include "menus/MenuTest.h"
#include "play/ReplayHashes.h"
#include "play/ReplayPlayer.h"
#include "progress/ReplayFile.h"
#include "progress/ReplayStore.h"
#include "scenes/FakeLoadingLayout.h"
#include "scenes/GameSceneBoard.h"
#include "scenes/LevelSelectLayout.h"

namespace fs = std::filesystem;

namespace {
constexpr int LEVEL = 3;
const char* const OFFER = "ConfirmPlayMenu/ConfirmPlayPopup/WatchBest";

// Fits carries the hash of the level data in use, and Damaged is a text that breaks off in its
// second line.
enum class Best { None, Fits, OtherLevelData, Damaged };

struct OfferCase {
    const char* name;
    Best best;
    bool offered;
};

class WatchBestAttemptTest : public MenuTest, public testing::WithParamInterface<OfferCase> {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        RegisterLevelSelectScene();
        RegisterFakeLoadingScene();
        RegisterGameScene();
        SceneManager::RegisterScene("HomeScene", [](Scene&) {});
    }

    // The folder is created first because an ofstream does not create it. The temporary stream
    // closes at the end of its statement, so the file is complete before the dialog looks for it.
    void StoreBest(Best kind) {
        if (kind == Best::None) return;
        Replay best;
        best.gameVersion = BuildSettings::GAME_VERSION;
        best.level = LEVEL;
        best.levelHash = kind == Best::OtherLevelData ? "0000000000000000" : *ReplayHashes::LevelData(LEVEL);
        best.outcome = "won";
        best.score = 5000;
        std::string text = kind == Best::Damaged ? "chainlings replay 1\ngame" : ReplayFile::Write(best);
        fs::create_directories(ReplayStore::Directory());
        std::ofstream(ReplayStore::BestPath(LEVEL)) << text;
    }

    GameObject* OpenDialog() {
        SceneManager::LoadScene("LevelSelect");
        Frames(2);
        LevelSelectScene::InitPlayDialog(LEVEL);
        Frames(2);
        return Find(OFFER);
    }
};

// The play dialog offers the level's best attempt only when this game can play it.
TEST_P(WatchBestAttemptTest, OffersTheBestAttemptWhenItCanBePlayed) {
    StoreBest(GetParam().best);
    GameObject* offer = OpenDialog();
    // The offer object must exist in every case; a refused attempt leaves it inactive, not absent.
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->activeInHierarchy(), GetParam().offered);
    if (!GetParam().offered) return;

    Find(std::string(OFFER) + "/WatchButton")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(ReplayPlayer::IsWatching());
    EXPECT_GT(FramesUntilScene("GameScene"), 0);
    EXPECT_TRUE(ReplayPlayer::IsWatching()) << "the game scene plays the replay";
}

// The case name becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, WatchBestAttemptTest,
                         testing::Values(OfferCase{"NoBestAttempt", Best::None, false}, OfferCase{"ABestAttempt", Best::Fits, true},
                                         OfferCase{"RecordedOnOtherLevelData", Best::OtherLevelData, false},
                                         OfferCase{"ADamagedFile", Best::Damaged, false}),
                         [](const auto& param) { return std::string(param.param.name); });
}  // namespace
