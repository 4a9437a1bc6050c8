/*
 * Points XDG_DATA_HOME at a new temporary folder, checks the path the application builds below it,
 * and puts the variable back.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "ads/BuildSettings.h"
#include "engine/app/Application.h"

namespace {
// Without --data-dir the store lives in the per-user data directory named after the game.
TEST(DataDirectory, ThePerUserDirectoryIsNamedAfterTheGameAndMadeWhenMissing) {
    // mkdtemp fills in the six X characters in place, so from then on home holds the real folder
    // name.
    std::string home = (std::filesystem::temp_directory_path() / "chainlings-xdg-XXXXXX").string();
    ASSERT_NE(mkdtemp(home.data()), nullptr);
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied, because setenv may invalidate the pointer getenv returned.
    std::string before = saved ? saved : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);

    Application::SetIdentity(BuildSettings::COMPANY_NAME, BuildSettings::PRODUCT_NAME);
    std::string path = Application::persistentDataPath();
    EXPECT_EQ(path, home + "/" + BuildSettings::COMPANY_NAME + "/" + BuildSettings::PRODUCT_NAME);
    EXPECT_TRUE(std::filesystem::is_directory(path));

    if (saved) setenv("XDG_DATA_HOME", before.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(home);
}
}
