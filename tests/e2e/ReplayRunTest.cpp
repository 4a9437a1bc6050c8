#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRunTest.h"

namespace fs = std::filesystem;

namespace {
// An attempt recorded by the real executable, then played with --replay.
class ReplayRunTest : public GameRunTest {
protected:
    // Drags across the bottom of level 1 (chains or not, every touch is recorded) and leaves.
    std::string RecordAnAttempt() {
        Outcome run = Script({"frames 310", "drag 7,0 7,1 7,2", "settle", "drag 6,0 6,1 6,2 5,2", "settle",
                              "drag 7,3 7,4 7,5", "settle", "stat", "load LevelSelect", "frames 2"},
                             "--scene GameScene --level 1 --seed 9");
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        recordedScore = run.answers.at(7)["score"];
        return (dataDirectory / "Replays" / "attempt-000001.txt").string();
    }

    Outcome Replay(const std::string& file, const std::string& more = "") {
        return Launch("--headless --replay " + Quoted(file) + " " + more);
    }

    static void Edit(const fs::path& file, const std::string& from, const std::string& to) {
        std::string text = ReadFile(file);
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(file, std::ios::trunc) << text;
    }

    int recordedScore = -1;
};

TEST_F(ReplayRunTest, AHeadlessReplayPrintsTheResultOfTheAttempt) {
    std::string file = RecordAnAttempt();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_NE(ReadFile(file).find("\nend left "), std::string::npos);

    Outcome run = Replay(file);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.answers.size(), 1u) << run.errors;
    const nlohmann::json& result = run.answers[0];
    EXPECT_EQ(result["level"], 1);
    EXPECT_EQ(result["outcome"], "left");
    EXPECT_EQ(result["score"], recordedScore);
    EXPECT_EQ(result["matches"], true);
    EXPECT_EQ(result["board"].get<std::string>().size(), 16u);
    // The same replay gives the same board every time.
    EXPECT_EQ(Replay(file).answers.at(0), result);
    // Playing a replay records no attempt of its own and saves no progress.
    EXPECT_FALSE(fs::exists(dataDirectory / "Replays" / "attempt-000002.txt"));
}

// A file written before replays named their settings still plays, as an attempt with them off.
TEST_F(ReplayRunTest, AFileOfTheFirstFormatStillPlays) {
    fs::path file = RecordAnAttempt();
    Edit(file, "chainlings replay 2\n", "chainlings replay 1\n");
    Edit(file, "\nsettings\n", "\n");
    Outcome run = Replay(file.string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.answers.size(), 1u) << run.errors;
    EXPECT_EQ(run.answers[0]["matches"], true);
    EXPECT_EQ(run.answers[0]["score"], recordedScore);
}

struct Refusal {
    const char* name;
    std::string from, to;  // an edit of the replay file; from empty: the whole file becomes `to`
    bool changeTheMap;     // play it on a copy of the assets with level 1's map changed
    const char* reason;
};

class RefusedReplay : public ReplayRunTest, public testing::WithParamInterface<Refusal> {};

// A replay that does not fit this game, or a file that is no replay, plays nothing: the run says
// why and fails.
TEST_P(RefusedReplay, SaysWhyAndPlaysNothing) {
    const Refusal& refusal = GetParam();
    fs::path file = RecordAnAttempt();
    if (!refusal.from.empty())
        Edit(file, refusal.from, refusal.to);
    else if (!refusal.changeTheMap)
        std::ofstream(file, std::ios::trunc) << refusal.to;
    std::string assets;
    if (refusal.changeTheMap) {
        fs::path copy = dir / "assets";
        fs::create_directories(copy);
        fs::copy(fs::path(CHAINLINGS_TEST_DIR) / ".." / "assets" / "MapData", copy / "MapData");
        for (const char* table : {"LevelSetting1.txt", "LevelSetting2.txt"})
            fs::copy(fs::path(CHAINLINGS_TEST_DIR) / ".." / "assets" / table, copy / table);
        std::string map = ReadFile(copy / "MapData" / "LevelData-1.txt");
        map[0] = map[0] == '0' ? '1' : '0';
        std::ofstream(copy / "MapData" / "LevelData-1.txt", std::ios::trunc) << map;
        assets = "--assets " + Quoted(copy.string());
    }
    Outcome run = Replay(file.string(), assets);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.answers.empty());
    EXPECT_NE(run.errors.find("cannot play the replay"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(refusal.reason), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Replays, RefusedReplay,
    testing::Values(Refusal{"ChangedMap", "", "", true, "level 1's map or settings are not the ones"},
                    Refusal{"OtherVersion", "game 0.1", "game 0.0", false, "recorded by version 0.0"},
                    Refusal{"NoSuchLevel", "level 1\n", "level 999\n", false, "this game has no level 999"},
                    Refusal{"CutOff", "\nend left", "\nb 9", false, "line"},
                    Refusal{"Garbage", "", "\x7f" "ELF\x01\x01\n\n\n\n\n\n", false, "line 1: not a replay file"},
                    Refusal{"HugeNumbers", "level 1\n", "level 99999999999999999999999\n", false, "line 3"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ReplayRunTest, AMissingFileIsRefused) {
    Outcome run = Replay((dir / "nothing.txt").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("no file"), std::string::npos) << run.errors;
}
}  // namespace
