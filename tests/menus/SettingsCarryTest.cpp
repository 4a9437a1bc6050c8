/*
 * Runs the game from a text script and checks how progress is exported and imported on the
 * settings screen. The helpers return pieces of script, which a test joins into one run; Script
 * plays them on the save in dataDirectory and returns the answers as JSON. Said keeps the answers
 * that carry content, so the tests address them by position: a change to the script shifts the
 * numbers used below it. Files written before a run are its starting save, and files read after it
 * show what was stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameRunTest.h"

namespace {
const std::string SETTINGS = "SettingsCanvas/Settings";
const std::string PANEL = SETTINGS + "/SettingsPanel";

// The desktop game with its console, as a player uses the screen: export beside the save, import
// from there or from a file dropped on the window, always asked first.
class SettingsCarryRunTest : public GameRunTest {
protected:
    // The start-up scene stays for three seconds, 180 frames at 1/60 s, so the button can be
    // pressed only after that; 220 leaves some room.
    static std::string Open() { return "frames 220\npress MenuCanvas/Buttons/SettingsButton\nframes 20\n"; }
    static std::string Press(const std::string& button) { return "press " + PANEL + "/Progress/" + button + "\nframes 2\n"; }
    // `button` is a path below the notice's panel: "OkButton" closes a plain message, while the
    // two choices of a question lie under "Answers/".
    static std::string Answer(const std::string& button) {
        return "press " + SETTINGS + "/Notice/Panel/" + button + "\nframes 30\n";
    }
    // Asks for two texts, so each use adds two entries to Said: the message first, then the path.
    static std::string Notice() { return "find " + SETTINGS + "/Notice/Panel/Text\nfind " + SETTINGS + "/Notice/Panel/Path\n"; }
    // The answers of the lines that carry a text or the prefs, in order.
    static std::vector<nlohmann::json> Said(const Outcome& run) {
        std::vector<nlohmann::json> out;
        // Answers to presses and frames carry neither key and drop out, so they do not count in
        // the positions.
        for (const auto& answer : run.answers)
            if (answer.contains("text") || answer.contains("entries")) out.push_back(answer);
        return out;
    }
    static std::string Text(const nlohmann::json& answer) { return answer.value("text", ""); }
};

TEST_F(SettingsCarryRunTest, AnExportFromTheScreenIsImportedOnAnotherAfterTheQuestion) {
    std::filesystem::path first = dir / "first", second = dir / "second";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    // An entry is key, value and type parted by " : ", and entries are parted by " ; ".
    std::ofstream(first / "PlayerPrefs.txt") << "LevelUnlocked-2 : True : System.Boolean ; LevelStar-1 : 3 : System.Int32 ; "
                                                "LevelHighScore-1 : 5120 : System.Int32";
    std::ofstream(second / "PlayerPrefs.txt") << "LevelStar-7 : 1 : System.Int32";

    dataDirectory = second;
    Outcome missing = Script(Open() + Press("ImportButton") + Notice());
    std::vector<nlohmann::json> said = Said(missing);
    // Stops the test here when an answer is lacking, as the indexing below would run past the end.
    ASSERT_EQ(said.size(), 2u) << missing.errors;
    EXPECT_NE(Text(said[0]).find("No progress file yet"), std::string::npos) << said[0];
    EXPECT_NE(Text(said[1]).find("chainlings-progress.txt"), std::string::npos) << "where to put one";

    dataDirectory = first;
    Outcome exported = Script(Open() + Press("ExportButton") + Notice());
    said = Said(exported);
    ASSERT_EQ(said.size(), 2u) << exported.errors;
    EXPECT_NE(Text(said[0]).find("saved in this file"), std::string::npos) << said[0];
    std::string path = Text(said[1]);
    // The screen breaks the long path over several lines; without the breaks it can be compared
    // with the real one.
    std::erase(path, '\n');
    EXPECT_EQ(std::filesystem::path(path), first / "chainlings-progress.txt");
    ASSERT_TRUE(std::filesystem::exists(first / "chainlings-progress.txt"));

    // Put beside the other save, as a player would copy it.
    std::filesystem::copy_file(first / "chainlings-progress.txt", second / "chainlings-progress.txt");
    dataDirectory = second;
    // The same run cancels once and then replaces, with the prefs printed after each. Said then
    // holds: 0 and 1 the question, 2 the prefs after cancelling, 3 and 4 the closing message, 5
    // the prefs after the import.
    Outcome imported = Script(Open() + Press("ImportButton") + Notice() + Answer("Answers/CancelButton") + "prefs\n" +
                              Press("ImportButton") + Answer("Answers/ReplaceButton") + Notice() + "prefs\n");
    said = Said(imported);
    ASSERT_EQ(said.size(), 6u) << imported.errors;
    // The counts come from the two saves: this one holds a single star for level 7 and no unlocked
    // level, the file one unlocked level and three stars. One is written in the singular.
    EXPECT_EQ(Text(said[0]), "Replace this progress (0 levels open, 1 star) with the file's (1 level open, 3 stars)?");
    EXPECT_TRUE(said[2]["entries"].contains("LevelStar-7")) << "cancelled: nothing changed";
    EXPECT_FALSE(said[2]["entries"].contains("LevelStar-1"));
    EXPECT_EQ(Text(said[3]), "Your progress was imported.");
    const auto& entries = said[5]["entries"];
    EXPECT_EQ(entries["LevelUnlocked-2"]["value"], true);
    EXPECT_EQ(entries["LevelStar-1"]["value"], 3);
    EXPECT_EQ(entries["LevelHighScore-1"]["value"], 5120);
    EXPECT_FALSE(entries.contains("LevelStar-7")) << "the import replaces the progress";
    EXPECT_NE(ReadFile(second / "PlayerPrefs.txt").find("LevelHighScore-1 : 5120"), std::string::npos) << "saved at once";
}

TEST_F(SettingsCarryRunTest, ADroppedFileIsRefusedWhenDamagedForeignOrNewerAndABrowsersExportIsTaken) {
    std::filesystem::create_directories(dataDirectory);
    std::ofstream(dataDirectory / "PlayerPrefs.txt") << "LevelStar-7 : 1 : System.Int32";
    const std::filesystem::path browsers = std::filesystem::path(CHAINLINGS_TEST_DIR) / "menus" / "progress-from-a-browser.txt";
    std::string good = ReadFile(browsers);
    // An unreadable sample would give an empty text, and the byte picked from its middle would not
    // exist.
    ASSERT_FALSE(good.empty());
    std::string damaged = good;
    // Flips one bit and keeps the length, so the damage shows in the content alone.
    damaged[damaged.size() / 2] ^= 1;
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The prefs printed first are the measure for the check that refused files change nothing.
    std::string script = Open() + "prefs\n";
    // Each file is turned down for a different reason, and the text looked for is the part of the
    // message that tells the reasons apart.
    const Case cases[] = {{"damaged.txt", damaged, "damaged"},
                          {"picture.png", std::string("\x89PNG\r\n\x1a\n", 8), "not a Chainlings progress file"},
                          {"newer.txt", "chainlings-progress 2 0000000000000000\nLevelStar-1 : 3 : System.Int32", "newer version"}};
    for (const Case& c : cases) {
        // Binary mode keeps the bytes as given; text mode may change line ends on some platforms,
        // and the picture's first bytes contain some.
        std::ofstream(dir / c.name, std::ios::binary) << c.text;
        // The notice has to be closed before the next file is dropped, so that each message read
        // belongs to its own file.
        script += "drop " + (dir / c.name).string() + "\nframes 2\n" + Notice() + Answer("OkButton");
    }
    script += "prefs\ndrop " + browsers.string() + "\nframes 2\n" + Notice() + Answer("Answers/ReplaceButton") + "prefs\n";
    Outcome run = Script(script);
    std::vector<nlohmann::json> said = Said(run);
    // One prefs answer, two texts for each of three refused files, prefs again, two texts for the
    // question and the last prefs make 11. The message for case i is therefore at 1 + 2 * i, the
    // later prefs are at 7 and 10, and the question is at 8.
    ASSERT_EQ(said.size(), 1 + 3 * 2 + 1 + 2 + 1u) << run.errors;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NE(Text(said[1 + 2 * i]).find(cases[i].reason), std::string::npos) << cases[i].name << ": " << said[1 + 2 * i];
    EXPECT_EQ(said[7]["entries"], said[0]["entries"]) << "a refused file changes nothing";
    // The current save still counts one star here, as the three refused files left it alone.
    EXPECT_EQ(Text(said[8]), "Replace this progress (0 levels open, 1 star) with the file's (1 level open, 1 star)?");
    const auto& entries = said[10]["entries"];
    EXPECT_EQ(entries["LevelUnlocked-2"]["value"], true);
    EXPECT_EQ(entries["LevelStar-1"]["value"], 1);
    EXPECT_EQ(entries["LevelHighScore-1"]["value"], 6900);
    // The old save's star is gone, so the import replaces the entries and does not merge them.
    EXPECT_FALSE(entries.contains("LevelStar-7"));
}
}
