#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/GameRunTest.h"

namespace fs = std::filesystem;

namespace {
// The executable is copied into a prefix of its own, bin/chainlings, and finds its data only
// from there: in bin/data as in a build tree, or in share/chainlings as when installed.
struct Layout {
    const char* name;
    const char* dataAt;  // where the build's data folder is linked in, or nothing
    bool bakedArt;       // false: a data folder of level text only
    int exitCode;
};

class DataFolderTest : public GameRunTest, public testing::WithParamInterface<Layout> {};

TEST_P(DataFolderTest, TheGameStartsOnlyWithACompleteDataFolderBesideIt) {
    const Layout& layout = GetParam();
    fs::create_directories(dir / "bin");
    executable = dir / "bin" / "chainlings";
    fs::copy_file(CHAINLINGS_EXECUTABLE, executable);
    if (layout.dataAt) {
        fs::path data = dir / layout.dataAt;
        fs::create_directories(data.parent_path());
        if (layout.bakedArt) {
            fs::create_directory_symlink(CHAINLINGS_DATA_DIR, data);
        } else {
            fs::create_directories(data);
            fs::copy(fs::path(CHAINLINGS_DATA_DIR) / "MapData", data / "MapData");
        }
    }

    Outcome run = Script("scene\n", "--scene GameScene --level 1");
    EXPECT_EQ(run.exitCode, layout.exitCode) << run.errors;
    if (layout.exitCode == 0) {
        ASSERT_EQ(run.answers.size(), 1u);
        EXPECT_EQ(run.answers[0]["scene"], "GameScene");
        EXPECT_EQ(run.errors.find("error"), std::string::npos) << run.errors;
    } else {
        EXPECT_TRUE(run.answers.empty());
        EXPECT_NE(run.errors.find("looked in " + (dir / "bin" / "data").string() + " and " +
                                  (dir / "share" / "chainlings").string()),
                  std::string::npos)
            << run.errors;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DataFolderTest,
                         testing::Values(Layout{"BuildTree", "bin/data", true, 0},
                                         Layout{"Installed", "share/chainlings", true, 0},
                                         Layout{"NoData", nullptr, true, 2},
                                         Layout{"NoBakedArt", "share/chainlings", false, 2}),
                         [](const auto& c) { return std::string(c.param.name); });
}  // namespace
