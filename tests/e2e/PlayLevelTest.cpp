#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRunTest.h"

using Json = nlohmann::json;

namespace {
// Plays whole levels through the console of the real executable, each run keeping its store in
// a fresh data directory.
class PlayLevelRun : public GameRunTest {
protected:
    // Runs the script on the level opened directly; the answers by line, and the exit code.
    std::vector<Json> Run(int level, const std::vector<std::string>& script, int& exitCode) {
        Outcome run = Script(script, "--scene GameScene --level " + std::to_string(level));
        exitCode = run.exitCode;
        return run.answers;
    }

    std::string Prefs() const { return ReadData("PlayerPrefs.txt"); }

    static std::vector<std::string> Actions(const Json& buttons, const std::string& under) {
        std::vector<std::string> actions;
        for (const auto& b : buttons["buttons"])
            if (b["path"].get<std::string>().rfind(under, 0) == 0) actions.push_back(b["action"]);
        return actions;
    }
};

// Twelve pieces of one colour along the top two rows, and the drag that chains them all.
std::vector<std::string> TwelveInARow(int colour) {
    std::vector<std::string> lines;
    std::string drag = "drag";
    for (int c = 0; c < 6; ++c) {
        lines.push_back("place 0 " + std::to_string(c) + " 1 " + std::to_string(colour));
        drag += " 0," + std::to_string(c);
    }
    for (int c = 5; c >= 0; --c) {
        lines.push_back("place 1 " + std::to_string(c) + " 1 " + std::to_string(colour));
        drag += " 1," + std::to_string(c);
    }
    lines.push_back(drag);
    lines.push_back("settle");
    return lines;
}

// Level 1 asks for 10 blue and 10 green monsters: two long chains win it, the moves left turn
// into finish stars, and the victory popup saves the result and unlocks level 2.
TEST_F(PlayLevelRun, TwoLongChainsWinTheFirstLevel) {
    std::vector<std::string> script{"frames 310"};
    for (const auto& line : TwelveInARow(0)) script.push_back(line);
    for (const auto& line : TwelveInARow(1)) script.push_back(line);
    script.insert(script.end(), {"stat", "frames 1500", "stat", "buttons", "find PopupCanvas/WinPopup/VictoryScoreText",
                                 "find PopupCanvas/LosePopup", "sounds"});
    int exitCode = 0;
    auto answers = Run(1, script, exitCode);
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(answers.size(), script.size());
    const std::size_t end = script.size();

    const Json& decided = answers[end - 7];
    EXPECT_TRUE(decided["isEnded"]);
    EXPECT_GE(decided["collected"][0], 10);
    EXPECT_GE(decided["collected"][1], 10);
    const Json& after = answers[end - 5];
    EXPECT_EQ(after["limitCount"], 0);  // every move left went into a finish star
    const int score = after["score"];
    EXPECT_GT(score, decided["score"].get<int>());
    // A win saves the stars its final score reaches, and never fewer than one.
    int stars = 1;
    for (int rank = 2; rank <= 3; ++rank)
        if (score >= after["starReq"][rank - 1].get<int>()) stars = rank;

    EXPECT_EQ(Actions(answers[end - 4], "PopupCanvas/WinPopup/"),
              (std::vector<std::string>{"GotoHome", "NextLevel", "RestartGame"}));
    EXPECT_EQ(answers[end - 3]["text"], std::to_string(score));
    EXPECT_FALSE(answers[end - 2]["visible"]);
    const auto& played = answers[end - 1]["played"];
    EXPECT_NE(std::find(played.begin(), played.end(), "sfxPass"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "sfxVictory"), played.end());

    std::string prefs = Prefs();
    EXPECT_NE(prefs.find("LevelHighScore-1 : " + std::to_string(score) + " : System.Int32"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("LevelStar-1 : " + std::to_string(stars) + " : System.Int32"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("LevelUnlocked-2 : True : System.Boolean"), std::string::npos) << prefs;
}

// Level 7 gives 67 seconds for 30 blue and 30 red monsters: left alone, the clock runs out.
TEST_F(PlayLevelRun, AnIdleTimeLevelRunsOutOfTime) {
    const std::vector<std::string> script{"frames 310", "frames 60", "frames 60", "stat", "frames 4560", "stat",
                                          "buttons", "find PopupCanvas/LosePopup/Title", "find PopupCanvas/WinPopup", "sounds"};
    int exitCode = 0;
    auto answers = Run(7, script, exitCode);
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(answers.size(), script.size());
    EXPECT_EQ(answers[3]["limitCount"], 65);  // two seconds into play: the opening does not count
    EXPECT_FALSE(answers[3]["isEnded"]);
    EXPECT_EQ(answers[5]["limitCount"], 0);
    EXPECT_TRUE(answers[5]["isEnded"]);
    EXPECT_EQ(Actions(answers[6], "PopupCanvas/LosePopup/"), (std::vector<std::string>{"GotoHome", "RestartGame"}));
    EXPECT_EQ(answers[7]["text"], "OUT OF TIME!");
    EXPECT_FALSE(answers[8]["visible"]);
    const auto& played = answers[9]["played"];
    EXPECT_NE(std::find(played.begin(), played.end(), "sfxFailed"), played.end());
    // Nothing is saved for a lost level.
    EXPECT_EQ(Prefs().find("LevelUnlocked-8"), std::string::npos);
}
}
