#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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
        root = fs::path(testing::TempDir()) / ("chainlings-resources-" + std::to_string(getpid()));
        fs::create_directories(root / "MapData");
        std::ofstream(root / "MapData" / "LevelData-12.txt") << "1\t2\t3\n";
        std::ofstream(root / "secret.txt") << "outside";
        Resources::SetRoot((root / "MapData").string());
    }
    void TearDown() override {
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

class ResourcePathTest : public ResourcesTest, public testing::WithParamInterface<const char*> {};

TEST_P(ResourcePathTest, APathOutsideTheRootIsRefusedAndLogged) {
    EXPECT_EQ(Resources::LoadText(GetParam()), std::nullopt);
    EXPECT_TRUE(Log::Contains("Refused resource path"));
}

INSTANTIATE_TEST_SUITE_P(Paths, ResourcePathTest,
                         testing::Values("../secret", "LevelData-12/../../secret", "/etc/hostname", "..\\secret", ""));

TEST_F(ResourcesTest, NamesThatOnlyLookLikeParentStepsAreRead) {
    std::ofstream(root / "MapData" / "..data.txt") << "dots";
    EXPECT_EQ(Resources::LoadText("..data"), "dots");
}
}  // namespace
