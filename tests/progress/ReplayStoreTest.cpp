#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "progress/PlayerPrefs.h"
#include "progress/ReplayStore.h"
#include "support/PrefsFolder.h"

namespace fs = std::filesystem;

namespace {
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

TEST_F(ReplayStoreTest, AFolderThatCannotBeMadeIsLoggedAndPlayGoesOn) {
    fs::create_directories(folder);
    std::ofstream(fs::path(folder) / ReplayStore::FOLDER) << "a file where the folder should be";
    Log::Clear();
    ReplayStore::Save(Attempt(1, "won", 10));
    ReplayStore::WaitForWrites();
    EXPECT_TRUE(Log::Contains("Replays: cannot create"));
    EXPECT_TRUE(fs::is_regular_file(fs::path(folder) / ReplayStore::FOLDER));
}
}  // namespace
