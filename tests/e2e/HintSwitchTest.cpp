#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRunTest.h"

namespace {
using HintSwitchTest = GameRunTest;

const char* const SWITCH = "MenuCanvas/Buttons/HintToggle";

// The home menu's hint switch is saved at once and shows the same state in the next run; a save
// file from before the switch loads as it was and means hints on.
TEST_F(HintSwitchTest, SurvivesARestartAndAnOlderFileMeansOn) {
    std::filesystem::create_directories(dataDirectory);
    const std::string older = "LevelHighScore-1 : 3000 : System.Int32 ; AudioEnable : True : System.Boolean";
    std::ofstream(dataDirectory / "PlayerPrefs.txt") << older;

    Outcome first = Script({"load HomeScene", "frames 30", std::string("find ") + SWITCH + "/On", "prefs",
                            std::string("press ") + SWITCH, "frames 2", std::string("find ") + SWITCH + "/On"});
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_EQ(first.answers.at(2)["visible"], true);
    EXPECT_FALSE(first.answers.at(3)["entries"].contains("HintEnabled")) << "showing the switch stores nothing";
    EXPECT_EQ(first.answers.at(3)["entries"]["LevelHighScore-1"]["value"], 3000);
    EXPECT_EQ(first.answers.at(6)["visible"], false);
    EXPECT_NE(ReadData("PlayerPrefs.txt").find("HintEnabled : False : System.Boolean"), std::string::npos);

    Outcome second = Script({"load HomeScene", "frames 30", std::string("find ") + SWITCH + "/Off",
                             std::string("find ") + SWITCH + "/On"});
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(second.answers.at(2)["visible"], true);
    EXPECT_EQ(second.answers.at(3)["visible"], false);
}
}  // namespace
