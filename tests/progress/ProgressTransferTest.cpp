/*
 * Carries progress from one store to another through an export file. The first tests call the
 * export, read and summary functions directly: an export must read back as the same table, and a
 * file that is damaged, foreign or from a newer version must be refused with a reason. The last
 * test does the same with the whole game, run by console scripts on two data folders, where an
 * import without "yes" only asks.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PrefsDirectory.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressTransfer.h"
#include "support/GameRunTest.h"

namespace {
using ProgressTransferTest = PrefsDirectory;

TEST_F(ProgressTransferTest, AnExportReadsBackAsTheSameTable) {
    PlayerPrefs::SetBool("LevelUnlocked-2", true);
    PlayerPrefs::SetInt("LevelStar-1", 3);
    PlayerPrefs::SetInt("LevelHighScore-1", 4210);
    PlayerPrefs::SetBool("AudioEnable", false);
    // The joints and the backslash here check that the export escapes keys and values as the save
    // file does.
    PlayerPrefs::SetString("odd ; key : with joints", "a \\ value");
    std::string file = ProgressTransfer::Export();
    // rfind from position 0 can only match at the start, so this checks how the file begins.
    EXPECT_EQ(file.rfind("chainlings-progress 1 ", 0), 0u) << file;

    ProgressTransfer::Contents contents = ProgressTransfer::Read(file);
    ASSERT_TRUE(contents.ok) << contents.error;
    EXPECT_EQ(contents.table, PlayerPrefs::table());
    ProgressTransfer::Summary summary = ProgressTransfer::Summarise(contents.table);
    // One level counts as open for LevelUnlocked-2, and the stars come from LevelStar-1; the score
    // and the audio flag add to neither.
    EXPECT_EQ(summary.levelsOpen, 1);
    EXPECT_EQ(summary.stars, 3);
}

TEST_F(ProgressTransferTest, ADamagedForeignOrTooNewFileIsRefusedWithItsReason) {
    PlayerPrefs::SetInt("LevelStar-1", 2);
    std::string good = ProgressTransfer::Export();
    std::string damaged = good;
    // Flips a single bit near the end, so the length and the header stay right and only the
    // content differs.
    damaged[damaged.size() - 3] ^= 1;
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    for (const Case& c : {Case{"empty", "", "not a Chainlings progress file"},
                          Case{"a save file itself", "LevelStar-1 : 3 : System.Int32", "not a Chainlings progress file"},
                          Case{"a picture", std::string("\x89PNG\r\n\x1a\n", 8), "not a Chainlings progress file"},
                          Case{"one byte changed", damaged, "damaged"},
                          Case{"cut short", good.substr(0, good.size() / 2), "damaged"},
                          Case{"no sum", "chainlings-progress 1\nLevelStar-1 : 3 : System.Int32", "damaged"},
                          Case{"a newer version", "chainlings-progress 2 0000000000000000\nanything", "newer version"}}) {
        ProgressTransfer::Contents contents = ProgressTransfer::Read(c.text);
        EXPECT_FALSE(contents.ok) << c.what;
        EXPECT_NE(contents.error.find(c.reason), std::string::npos) << c.what << ": " << contents.error;
        // A refused file hands over no entries, not even those that could still be read.
        EXPECT_TRUE(contents.table.empty()) << c.what;
    }
}

// The desktop game, headless with its console: an export from one player's data imported into
// another's, which is asked first; a damaged file changes nothing.
class ProgressTransferRunTest : public GameRunTest {};

TEST_F(ProgressTransferRunTest, AnExportImportedIntoAnotherDataFolderGivesTheSameLevelsStarsAndScores) {
    std::filesystem::path first = dir / "first";
    std::filesystem::path second = dir / "second";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    std::ofstream(first / "PlayerPrefs.txt") << "LevelUnlocked-2 : true : System.Boolean ; LevelStar-1 : 3 : System.Int32 ; "
                                                "LevelHighScore-1 : 5120 : System.Int32";
    // Level 7 has no entry in the first folder, so its star tells a replaced table from a merged
    // one.
    std::ofstream(second / "PlayerPrefs.txt") << "LevelStar-7 : 1 : System.Int32";
    std::string file = (dir / "carried.txt").string();
    dataDirectory = first;
    Outcome exported = Script("progress export " + file + "\n");
    ASSERT_EQ(exported.answers.size(), 1u) << exported.errors;
    EXPECT_EQ(exported.answers[0]["ok"], true) << exported.answers[0];

    dataDirectory = second;
    std::string damaged = (dir / "damaged.txt").string();
    std::string text = ReadFile(file);
    text.back() ^= 1;
    std::ofstream(damaged) << text;
    // Three commands in one run: the damaged file is refused even with the yes, the good file
    // without it only brings the question, and prefs then shows what the store holds.
    Outcome asked = Script("progress import " + damaged + " yes\nprogress import " + file + "\nprefs\n");
    ASSERT_EQ(asked.answers.size(), 3u) << asked.errors;
    EXPECT_EQ(asked.answers[0]["ok"], false);
    EXPECT_NE(asked.answers[0]["message"].get<std::string>().find("damaged"), std::string::npos);
    // The second folder has one star and no LevelUnlocked entry, hence 0 levels open, while the
    // file brings one open level and three stars.
    EXPECT_EQ(asked.answers[1]["question"], "Replace this progress (0 levels open, 1 star) with the file's (1 level open, 3 stars)?");
    EXPECT_FALSE(asked.answers[2]["entries"].contains("LevelStar-1")) << "nothing changes before the yes";

    Outcome imported = Script("progress import " + file + " yes\n");
    ASSERT_EQ(imported.answers.size(), 1u) << imported.errors;
    EXPECT_EQ(imported.answers[0]["imported"], true);
    // A separate run, so the entries it lists were loaded from disk and the import must have been
    // saved.
    Outcome after = Script("prefs\n");
    ASSERT_EQ(after.answers.size(), 1u);
    const auto& entries = after.answers[0]["entries"];
    EXPECT_EQ(entries["LevelUnlocked-2"]["value"], true);
    EXPECT_EQ(entries["LevelStar-1"]["value"], 3);
    EXPECT_EQ(entries["LevelHighScore-1"]["value"], 5120);
    EXPECT_FALSE(entries.contains("LevelStar-7")) << "the import replaces the progress";
}
}
