/*
 * Runs the resource loader against a real folder tree built anew for each test: reading text by
 * path, refusing paths that leave the root, and choosing the data folder. The root is shared by
 * the whole process, so SetUp remembers it and TearDown puts it back. MapData is the usual root,
 * and secret.txt lies one level above it as the file that a path must not reach.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;

namespace {
class ResourcesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousRoot = Resources::root();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = fs::path(testing::TempDir()) / ("chainlings-resources-" + std::to_string(getpid()));
        fs::create_directories(root / "MapData");
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before anything reads it.
        std::ofstream(root / "MapData" / "LevelData-12.txt") << "1\t2\t3\n";
        std::ofstream(root / "secret.txt") << "outside";
        Resources::SetRoot((root / "MapData").string());
    }
    void TearDown() override {
        // UseDataDir sets the root as well, so SetRoot has to come after it or the remembered root
        // would be lost.
        Resources::UseDataDir(CHAINLINGS_DATA_DIR);
        Resources::SetRoot(previousRoot);
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    fs::path root;
    std::string previousRoot;
};

TEST_F(ResourcesTest, ReadsATextResourceByPathWithoutItsExtension) {
    Resources::SetRoot(root.string());
    EXPECT_EQ(Resources::LoadText("MapData/LevelData-12"), "1\t2\t3\n");
    EXPECT_EQ(Resources::LoadText("MapData/LevelData-13"), std::nullopt);
}

TEST_F(ResourcesTest, AResourceThatCannotBeReadIsAbsentNotEmpty) {
    // A folder with the resource's file name exists but cannot be read as text, which tells a
    // failed read apart from an empty file.
    fs::create_directories(root / "MapData" / "LevelData-14.txt");
    EXPECT_EQ(Resources::LoadText("LevelData-14"), std::nullopt);
    EXPECT_TRUE(Log::Contains("Cannot read resource \"LevelData-14\""));
}

class ResourcePathTest : public ResourcesTest, public testing::WithParamInterface<const char*> {};

TEST_P(ResourcePathTest, APathOutsideTheRootIsRefusedAndLogged) {
    EXPECT_EQ(Resources::LoadText(GetParam()), std::nullopt);
    EXPECT_TRUE(Log::Contains("Refused resource path"));
}

// The second path steps out in two moves: the first ".." only cancels "LevelData-12", the next one
// leaves MapData. It names the same secret.txt as the first.
INSTANTIATE_TEST_SUITE_P(Paths, ResourcePathTest,
                         testing::Values("../secret", "LevelData-12/../../secret", "/etc/hostname", "..\\secret", ""));

TEST_F(ResourcesTest, NamesThatOnlyLookLikeParentStepsAreRead) {
    // The name starts with two dots but is a single file name, so a check for the prefix ".."
    // alone would refuse it wrongly.
    std::ofstream(root / "MapData" / "..data.txt") << "dots";
    EXPECT_EQ(Resources::LoadText("..data"), "dots");
}
TEST_F(ResourcesTest, TheDataFolderIsTheFirstCandidateHoldingEveryEntry) {
    fs::create_directories(root / "partial" / "MapData");
    for (const char* full : {"full", "later"}) {
        fs::create_directories(root / full / "MapData");
        fs::create_directories(root / full / "baked");
    }
    auto at = [&](const char* name) { return (root / name).string(); };
    // "partial" is passed over because it lacks "baked", and "full" wins over "later" by its place
    // in the list.
    EXPECT_EQ(Resources::FindDataDir({at("missing"), at("partial"), at("full"), at("later")}, {"MapData", "baked"}),
              at("full"));
    EXPECT_EQ(Resources::FindDataDir({at("missing"), at("partial")}, {"MapData", "baked"}), std::nullopt);
    EXPECT_EQ(Resources::FindDataDir({}, {"MapData"}), std::nullopt);

    Resources::UseDataDir(at("full"));
    EXPECT_EQ(Resources::root(), at("full"));
    EXPECT_EQ(Resources::BakedPath("font.ttf"), (root / "full" / "baked" / "font.ttf").string());
}

TEST_F(ResourcesTest, CandidatesLieBesideTheExecutableAndInItsInstalledShareFolder) {
    // Candidates are worked out from the running program, not from the working folder: a program
    // in /a/bin gives /a/bin/data and /a/share/game.
    fs::path self = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(Resources::DataDirCandidates("game"),
              (std::vector<std::string>{(self / "data").string(), (self.parent_path() / "share" / "game").string()}));
}
}  // namespace
