/*
 * Runs the game from console scripts and checks what follows a win of level 12, up to a level 13
 * that can be played. A script is passed as text with launch flags, and the run comes back as an
 * exit code, an error text and a list of JSON answers. Each script line gives one answer, so the
 * tests read answers by line position, and a line added to a script moves the indices after it.
 * The last test starts on level 13 with an asset directory that lacks its map, and expects the
 * level map instead.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRunTest.h"

using Json = nlohmann::json;

namespace {
// The bot's build of the game: the real executable's console with `botplay`, which plays the
// level as a player would.
class NextLevelTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        // Assigned after the base SetUp, so nothing done there can replace the bot's build.
        executable = CHAINLINGS_BOT_EXECUTABLE;
    }
};

TEST_F(NextLevelTest, AWinOfLevel12LeadsThroughNextAndPlayIntoAPlayableLevel13) {
    // Counting lines from 0, the two scene lines are answers 4 and 9, the find is 6, the stats are
    // 11 and 14, and prefs is 15.
    Outcome run = Script(
        "botplay win\n"
        "frames 30\n"
        "press PopupCanvas/WinPopup/NextButton\n"
        "frames 100\nscene\n"
        "frames 300\n"
        "find ConfirmPlayMenu/ConfirmPlayPopup/Title\n"
        "press ConfirmPlayMenu/ConfirmPlayPopup/PlayButton\n"
        "frames 80\nscene\n"
        "frames 320\nstat\n"
        "botplay 1\nsettle\nstat\n"
        "prefs\n",
        "--scene GameScene --level 12");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<Json>& a = run.answers;
    // An assertion, because the reads below index the vector and an index past its end is
    // undefined.
    ASSERT_EQ(a.size(), 16u);
    EXPECT_EQ(a[0]["won"], true) << "the bot wins level 12 within its tries";
    EXPECT_EQ(a[4]["scene"], "LevelSelect");
    EXPECT_EQ(a[6]["text"], "Level 13") << "the map opens with level 13's play dialog";
    EXPECT_EQ(a[9]["scene"], "GameScene");
    EXPECT_EQ(a[11]["level"], 13);
    EXPECT_EQ(a[11]["isStarted"], true);
    EXPECT_EQ(a[11]["isEnded"], false);
    EXPECT_EQ(a[12]["moves"], 1) << "a chain could be drawn";
    EXPECT_GT(a[14]["score"].get<int>(), 0) << "and it scored";
    EXPECT_EQ(a[15]["entries"]["LevelUnlocked-13"]["value"], true);
}

// While the marker slides to level 13 no dialog shows and a tap where PLAY will stand starts
// nothing; the dialog opens as the marker arrives, and PLAY answers once it has scaled in.
TEST_F(NextLevelTest, DuringTheSlideNothingLooksPressableAndPlayAnswersAsSoonAsTheDialogIsOpen) {
    const std::string playSpot = "240 576";  // the centre of the dialog's PLAY button on screen
    // These five lines are answers 0 to 4. The last frames count is shorter than in the test
    // above, so that the taps fall while the marker is still moving.
    std::string lines = "botplay win\nframes 30\npress PopupCanvas/WinPopup/NextButton\nframes 70\nscene\n";
    for (int tap = 0; tap < 3; ++tap)
        lines += "pointer down " + playSpot + "\nframes 1\npointer up " + playSpot + "\nframes 9\nfind ConfirmPlayMenu\nscene\n";
    lines +=
        "frames 45\n"
        "find ConfirmPlayMenu/ConfirmPlayPopup/Title\n"
        "find ConfirmPlayMenu/ConfirmPlayPopup/PlayButton\n"
        "find MapCanvas/ScrollView/Pages/MovingIcon\nfind MapCanvas/ScrollView/Pages/Page1/Level13\n"
        "press ConfirmPlayMenu/ConfirmPlayPopup/PlayButton\nscene\n"
        "frames 300\nstat\nprefs\n";
    Outcome run = Script(lines, "--scene GameScene --level 12");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<Json>& a = run.answers;
    ASSERT_EQ(a.size(), 33u);
    EXPECT_EQ(a[4]["scene"], "LevelSelect") << "the map is up and the marker on its way";
    // Five answers come before the taps and each tap adds six, with find and scene last: tap 0 is
    // read at 9 and 10, tap 1 at 15 and 16, tap 2 at 21 and 22.
    for (std::size_t tap = 0; tap < 3; ++tap) {
        EXPECT_EQ(a[9 + tap * 6]["active"], false) << "tap " << tap << ": no dialog while the marker slides";
        EXPECT_EQ(a[10 + tap * 6]["scene"], "LevelSelect") << "tap " << tap;
    }
    EXPECT_EQ(a[24]["text"], "Level 13") << "the dialog is the next level's, not a button's under the taps";
    EXPECT_EQ(a[25]["visible"], true) << "the dialog is open a moment after the marker's arrival";
    // Must agree with playSpot; if the button moves on screen, the taps above no longer test the
    // place where it appears.
    EXPECT_EQ(a[25]["screen"], Json::parse("[240.0, 576.0]")) << "the taps went where PLAY stands";
    EXPECT_EQ(a[26]["position"][0], a[27]["position"][0]) << "the marker has arrived on button 13";
    EXPECT_EQ(a[29]["scene"], "FakeLoading") << "the first press on PLAY starts the level";
    EXPECT_EQ(a[31]["level"], 13);
    EXPECT_EQ(a[32]["entries"].count("LastVisitedLevel"), 0u) << "no level was selected by the taps";
}

// Level 13 without its map, as before the maps were made: the game does not stay in a dead scene.
TEST_F(NextLevelTest, ALevelWithoutAMapSendsThePlayerBackToTheMap) {
    namespace fs = std::filesystem;
    // The copy holds both setting tables and the maps of levels 1 to 12, so level 13's map is all
    // that its start lacks.
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "MapData");
    for (const char* table : {"LevelSetting1.txt", "LevelSetting2.txt"})
        fs::copy_file(fs::path(CHAINLINGS_ASSET_DIR) / table, assets / table);
    for (int level = 1; level <= 12; ++level) {
        const std::string map = "LevelData-" + std::to_string(level) + ".txt";
        fs::copy_file(fs::path(CHAINLINGS_ASSET_DIR) / "MapData" / map, assets / "MapData" / map);
    }
    Outcome run = Script("frames 2\nscene\nframes 100\nscene\nlog\nprefs\n",
                         "--scene GameScene --level 13 --assets " + Quoted(assets.string()));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.answers.size(), 6u);
    EXPECT_EQ(run.answers[1]["scene"], "FakeLoading");
    EXPECT_EQ(run.answers[3]["scene"], "LevelSelect");
    EXPECT_NE(run.errors.find("Level 13 cannot be started: it has no map MapData/LevelData-13; back to the level map"),
              std::string::npos);
    // A missing key counts as locked too: value() then returns the default object, whose value is
    // false.
    EXPECT_EQ(run.answers[5]["entries"].value("LevelUnlocked-13", Json{{"value", false}})["value"], false)
        << "the map reads level 13 as locked";
}
}
