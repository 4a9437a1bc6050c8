#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRunTest.h"

namespace {
// The same chain of five along the top row, built by a drag or by taps, on the same seeded level:
// the boards after it settles must be the same, cell for cell.
class TapToLinkRun : public GameRunTest {
protected:
    nlohmann::json BoardAfter(bool tapToLink, const std::vector<std::string>& moves) {
        std::filesystem::create_directories(dataDirectory);
        std::ofstream(dataDirectory / "PlayerPrefs.txt")
            << (tapToLink ? "TapToLink : True : System.Boolean" : "LevelUnlocked-3 : True : System.Boolean");
        std::vector<std::string> script{"seed 7", "frames 310"};
        for (int c = 0; c < 6; ++c) script.push_back("place 0 " + std::to_string(c) + " 1 0");
        script.insert(script.end(), moves.begin(), moves.end());
        script.insert(script.end(), {"settle", "stat", "board"});
        Outcome run = Script(script, "--scene GameScene --level 3");
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        if (run.answers.size() < 2) return {};
        stats.push_back(run.answers[run.answers.size() - 2]);
        return run.answers.back();
    }
    std::vector<nlohmann::json> stats;
};

TEST_F(TapToLinkRun, AChainBuiltByTapsLeavesTheBoardADragOfItLeaves) {
    const nlohmann::json untouched = BoardAfter(false, {});
    const nlohmann::json dragged = BoardAfter(false, {"drag 0,0 0,1 0,2 0,3 0,4"});
    ASSERT_FALSE(dragged.empty());
    ASSERT_NE(dragged, untouched) << "the chain killed and the board refilled";
    stats.erase(stats.begin());
    struct Case {
        const char* what;
        bool tapToLink;
        std::vector<std::string> moves;
    };
    const Case cases[] = {
        {"taps, the end tapped again", true, {"tap 0,0 0,1 0,2 0,3 0,4 0,4"}},
        {"a step back on the second-to-last", true, {"tap 0,0 0,1 0,2 0,3 0,2 0,3 0,4 0,4"}},
        {"a drag with tap to link on", true, {"drag 0,0 0,1 0,2 0,3 0,4"}},
        {"taps half-way, then a drag from the end", true, {"tap 0,0 0,1 0,2", "drag 0,2 0,3 0,4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BoardAfter(c.tapToLink, c.moves), dragged);
    }
    for (const auto& stat : stats) EXPECT_EQ(stat["score"], stats.front()["score"]);
}

TEST_F(TapToLinkRun, WithoutTheSettingTapsBuildNoChainAndSpendNothing) {
    const nlohmann::json untouched = BoardAfter(false, {});
    EXPECT_EQ(BoardAfter(false, {"tap 0,0 0,1 0,2 0,3 0,4 0,4"}), untouched);
    EXPECT_EQ(stats.back()["limitCount"], stats.front()["limitCount"]);
    // With it on, a tap on a lone piece's end releases a chain too short to count: nothing is spent.
    EXPECT_EQ(BoardAfter(true, {"tap 0,0 0,1 0,1"}), untouched);
    EXPECT_EQ(stats.back()["limitCount"], stats.front()["limitCount"]);
}
}  // namespace
