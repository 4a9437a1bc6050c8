#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <functional>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "progress/PlayerPrefs.h"
#include "progress/ReplayFile.h"
#include "progress/ReplayStore.h"
#include "support/PrefsFolder.h"

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Replay Attempt(int level, const char* outcome, int score) {
    Replay replay;
    replay.gameVersion = "0.1";
    replay.level = level;
    replay.levelHash = "0123456789abcdef";
    replay.touches = {{1, 'b', 0, 0}, {2, 'e', 0, 0}};
    replay.outcome = outcome;
    replay.endFrame = 2;
    replay.score = score;
    return replay;
}

class ReplayStoreTest : public testing::Test {
protected:
    void SetUp() override { folder = UseFreshPrefsFolder("replay-store"); }
    void TearDown() override { fs::remove_all(folder); }

    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(ReplayStore::Directory())) names.insert(entry.path().filename());
        return names;
    }
    fs::path folder;
};

// The folder keeps the last attempts, numbered on across runs, and each level's best.
TEST_F(ReplayStoreTest, KeepsTheLastAttemptsAndTheBestOfEachLevel) {
    const int total = ReplayStore::KEEP_ATTEMPTS + 5;
    for (int i = 1; i <= total; ++i) {
        // Level 3: a failure, a win, a better failure, a worse win, a better win (the best), then
        // an even better attempt that was left.
        const char* outcome = i == 1 || i == 3 ? "failed" : i == 6 ? "left" : "won";
        int score = i == 1 ? 100 : i == 2 ? 500 : i == 3 ? 900 : i == 4 ? 400 : i == 5 ? 800 : 5000;
        ReplayStore::Save(Attempt(i <= 6 ? 3 : 4, outcome, score));
    }
    ReplayStore::WaitForWrites();

    std::set<std::string> files = Files();
    EXPECT_EQ(files.size(), std::size_t(ReplayStore::KEEP_ATTEMPTS) + 2);
    EXPECT_FALSE(files.count("attempt-000005.txt"));
    EXPECT_TRUE(files.count("attempt-000006.txt"));
    EXPECT_TRUE(files.count("attempt-0000" + std::to_string(total) + ".txt"));
    std::string error;
    auto best = ReplayStore::LoadBest(3, error);
    ASSERT_TRUE(best) << error;
    EXPECT_EQ(best->outcome, "won");
    EXPECT_EQ(best->score, 800);
    EXPECT_FALSE(ReplayStore::LoadBest(5, error));
    EXPECT_NE(error.find("no file"), std::string::npos);
    // Replays live in a folder of their own: the prefs file is never touched.
    EXPECT_FALSE(fs::exists(PlayerPrefs::path()));

    // A new run numbers on from the folder's last attempt.
    ReplayStore::Save(Attempt(4, "left", 1));
    ReplayStore::WaitForWrites();
    EXPECT_TRUE(Files().count("attempt-0000" + std::to_string(total + 1) + ".txt"));
}

struct FolderCase {
    const char* name;
    std::function<void(const fs::path& replays, const fs::path& outside)> arrange;
    const char* logged;
};

class ReplayFolderTest : public ReplayStoreTest, public testing::WithParamInterface<FolderCase> {};

// Only a real folder inside the data folder takes attempts: anything else at its place is reported,
// left as it is, and nothing is recorded in the run; a folder outside it is never written or trimmed.
TEST_P(ReplayFolderTest, WhatIsNoFolderOfItsOwnIsLeftAlone) {
    fs::path replays = fs::path(folder) / ReplayStore::FOLDER;
    fs::path outside = fs::path(folder).parent_path() / (fs::path(folder).filename().string() + "-outside");
    fs::create_directories(folder);
    fs::create_directories(outside);
    for (int i = 1; i <= 25; ++i) std::ofstream(outside / ("attempt-0000" + std::to_string(10 + i) + ".txt")) << i;
    GetParam().arrange(replays, outside);
    const auto before = fs::symlink_status(replays).type();
    Log::Clear();
    ReplayStore::Save(Attempt(1, "won", 10));
    ReplayStore::Save(Attempt(1, "won", 20));
    ReplayStore::WaitForWrites();
    EXPECT_TRUE(Log::Contains(GetParam().logged)) << GetParam().name;
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 25);
    EXPECT_EQ(fs::symlink_status(replays).type(), before) << "what stands there is left as it is";
    fs::remove_all(outside);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ReplayFolderTest,
    testing::Values(
        FolderCase{"AFile", [](const fs::path& r, const fs::path&) { std::ofstream(r) << "no folder"; },
                   "is a link or not a folder; no attempt is recorded in this run"},
        FolderCase{"ALinkOutOfTheDataFolder", [](const fs::path& r, const fs::path& o) { fs::create_directory_symlink(o, r); },
                   "is a link or not a folder"},
        FolderCase{"ALinkToNowhere", [](const fs::path& r, const fs::path& o) { fs::create_symlink(o / "none", r); },
                   "is a link or not a folder"}),
    [](const auto& param) { return std::string(param.param.name); });

struct BestCase {
    const char* name;
    std::function<void(const fs::path& best)> arrange;  // what stands at best-1.txt
};

class KeptBestTest : public ReplayStoreTest, public testing::WithParamInterface<BestCase> {};

// A best that cannot be read is kept, and says so: a new attempt replaces it only when known better.
TEST_P(KeptBestTest, ABestThatCannotBeReadIsKept) {
    fs::path replays = fs::path(folder) / ReplayStore::FOLDER;
    fs::create_directories(replays);
    fs::path best = replays / "best-1.txt";
    GetParam().arrange(best);
    const auto before = fs::symlink_status(best).type();
    const auto size = fs::is_regular_file(fs::symlink_status(best)) ? fs::file_size(best) : 0;
    Log::Clear();
    ReplayStore::Save(Attempt(1, "won", 10));
    ReplayStore::WaitForWrites();
    EXPECT_TRUE(Log::Contains("best-1.txt")) << GetParam().name;
    EXPECT_TRUE(Log::Contains("it stays the best")) << GetParam().name;
    EXPECT_EQ(fs::symlink_status(best).type(), before);
    if (size) {
        EXPECT_EQ(fs::file_size(best), size);
    }
    EXPECT_TRUE(fs::exists(replays / "attempt-000001.txt")) << "the attempt itself is kept";
}

INSTANTIATE_TEST_SUITE_P(
    Bests, KeptBestTest,
    testing::Values(BestCase{"AFolder", [](const fs::path& b) { fs::create_directory(b); }},
                    BestCase{"ALink", [](const fs::path& b) { fs::create_symlink("attempt-000001.txt", b); }},
                    BestCase{"Damaged", [](const fs::path& b) { std::ofstream(b) << "chainlings replay 1\ngame 0.1\n"; }},
                    BestCase{"OfANewerFormat", [](const fs::path& b) { std::ofstream(b) << "chainlings replay 2\n\n\n\n\n\n"; }},
                    BestCase{"TooLarge",
                             [](const fs::path& b) { std::ofstream(b) << std::string(ReplayFile::MAX_BYTES + 1, '\n'); }}),
    [](const auto& param) { return std::string(param.param.name); });

struct NumberCase {
    const char* name;
    std::vector<std::string> there;  // attempt files in the folder; a name ending in "/" is a folder
    std::string written;             // the new attempt's file
    std::size_t attempts;            // regular attempt files afterwards
};

class AttemptNumberTest : public ReplayStoreTest, public testing::WithParamInterface<NumberCase> {};

// Attempts are numbered on from the highest number of any length, never written over what stands
// there, and the folder stays at its bound.
TEST_P(AttemptNumberTest, NumbersOnAndKeepsTheBound) {
    fs::path replays = fs::path(folder) / ReplayStore::FOLDER;
    fs::create_directories(replays);
    for (const std::string& name : GetParam().there) {
        if (name.back() == '/') {
            fs::create_directory(replays / name);
        } else {
            std::ofstream(replays / name) << "old";
        }
    }
    ReplayStore::Save(Attempt(1, "left", 10));
    ReplayStore::WaitForWrites();
    EXPECT_TRUE(fs::is_regular_file(replays / GetParam().written));
    EXPECT_EQ(ReadAll(replays / GetParam().written).substr(0, 17), "chainlings replay");
    std::size_t attempts = 0;
    for (const auto& entry : fs::directory_iterator(replays))
        attempts += entry.is_regular_file() && entry.path().filename().string().rfind("attempt-", 0) == 0;
    EXPECT_EQ(attempts, GetParam().attempts);
}

std::vector<std::string> Numbered(int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) names.push_back("attempt-" + std::string(6 - std::to_string(i).size(), '0') + std::to_string(i) + ".txt");
    return names;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, AttemptNumberTest,
    testing::Values(NumberCase{"TenDigits", {"attempt-000007.txt", "attempt-1234567890.txt"}, "attempt-1234567891.txt", 3},
                    NumberCase{"TwentyDigits", {"attempt-99999999999999999999.txt"}, "attempt-100000000000000000000.txt", 2},
                    NumberCase{"AFolderTakesItsNumber", {"attempt-000001.txt", "attempt-000002.txt/"}, "attempt-000003.txt", 2},
                    NumberCase{"AFullFolder", Numbered(1, 25), "attempt-000026.txt", std::size_t(ReplayStore::KEEP_ATTEMPTS)}),
    [](const auto& param) { return std::string(param.param.name); });
}  // namespace
