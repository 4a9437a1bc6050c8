/*
 * Plays the end of the game through the real executable, starting from a save file written by
 * hand. The bot wins level 120 and the script presses NEXT: the first time this leads to the
 * ending scene, the second time straight to the map. Both launches share one save, so the second
 * depends on what the first stored.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRunTest.h"

using Json = nlohmann::json;

namespace {
// A player who has won every level but the last, with three stars on all but every seventh; the
// bot's build wins level 120 as a player would.
class EndingTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        executable = CHAINLINGS_BOT_EXECUTABLE;
        std::filesystem::create_directories(dataDirectory);
        std::string store;
        // Level 7 gets 2 stars and level 8 gets 3. Each pass unlocks the following level, so the
        // last one, 119, opens level 120.
        for (int level = 1; level < 120; ++level) {
            store += (level > 1 ? " ; " : "") + std::string("LevelStar-") + std::to_string(level) + " : " +
                     (level % 7 ? "3" : "2") + " : System.Int32";
            store += " ; LevelHighScore-" + std::to_string(level) + " : 20000 : System.Int32";
            store += " ; LevelUnlocked-" + std::to_string(level + 1) + " : True : System.Boolean";
        }
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the game starts.
        std::ofstream(dataDirectory / "PlayerPrefs.txt") << store;
    }
    // The fixed part gives answers 0 to 4, from botplay to scene, so the answers to the added
    // commands begin at index 5.
    Outcome WinTheLastLevelAndPressNext(const std::string& then) {
        return Script("botplay win\nframes 30\npress PopupCanvas/WinPopup/NextButton\nframes 120\nscene\n" + then,
                      "--scene GameScene --level 120");
    }
};

TEST_F(EndingTest, TheFirstWinOfTheLastLevelLeadsToTheEndingAndTheMapShowsTheGameFinished) {
    Outcome first = WinTheLastLevelAndPressNext(
        "find EndingCanvas/EndingPanel/StarsText\n"
        "find EndingCanvas/EndingPanel/ShortText\n"
        "find EndingCanvas/EndingPanel/ShortList\n"
        "press EndingCanvas/EndingPanel/MapButton\nframes 200\nscene\n"
        "find ConfirmPlayMenu\n"
        "find HeaderCanvas/HeaderBar/FinishedBadge/Text\n"
        "prefs\n");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const std::vector<Json>& a = first.answers;
    ASSERT_EQ(a.size(), 14u);
    ASSERT_EQ(a[0]["won"], true);
    EXPECT_EQ(a[4]["scene"], "Ending") << "NEXT after the first win of level 120";
    const Json& entries = a[13]["entries"];
    // The stars of the bot's win are not fixed, so they are read from the save and the expected
    // texts are worked out from them.
    const int stars120 = entries["LevelStar-120"]["value"];
    // Of the 119 saved levels, 119 / 7 = 17 have two stars and 102 have three: 306 + 34 = 340,
    // plus those of level 120. With 3 there, the text reads 343 of 360.
    const int total = (119 - 17) * 3 + 17 * 2 + stars120;
    EXPECT_EQ(a[5]["text"], std::to_string(total) + " of 360 stars");
    const int shortOfThree = 17 + (stars120 < 3);
    EXPECT_EQ(a[6]["text"], std::to_string(shortOfThree) + " levels still want three stars:");
    // rfind with position 0 looks only at the start, so the end of the list, which depends on
    // level 120, stays open. Twelve levels are named before "and".
    EXPECT_EQ(a[7]["text"].get<std::string>().rfind("7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84 and ", 0), 0u)
        << a[7]["text"];
    EXPECT_EQ(a[10]["scene"], "LevelSelect");
    EXPECT_EQ(a[11]["active"], false) << "the map opens no play dialog";
    EXPECT_EQ(a[12]["visible"], true);
    EXPECT_EQ(a[12]["text"], "ALL 120 LEVELS LINKED!");
    EXPECT_EQ(entries["LevelUnlocked-121"]["value"], true) << "the rules' key is still written";
    EXPECT_EQ(entries["EndingSeen"]["value"], true);

    // A second win of level 120: NEXT goes to the map, which offers no dialog.
    Outcome second = WinTheLastLevelAndPressNext("frames 200\nfind ConfirmPlayMenu\n");
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    ASSERT_EQ(second.answers.size(), 7u);
    ASSERT_EQ(second.answers[0]["won"], true);
    EXPECT_EQ(second.answers[4]["scene"], "LevelSelect");
    EXPECT_EQ(second.answers[6]["active"], false);
}
}  // namespace
