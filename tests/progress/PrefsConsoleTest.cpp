/*
 * Runs the game headless on a chosen data directory, sends it the prefs command and checks the
 * JSON it answers. One test writes the store's file by hand first, the other names a directory
 * that does not exist yet. Each run has to give exactly one answer, with the file's path and its
 * entries by key.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRunTest.h"

namespace {
class PrefsConsoleTest : public GameRunTest {
protected:
    // Runs the game headless with a script and the store in `dataDir`; its answers, one per line.
    std::vector<nlohmann::json> Run(const std::string& dataDir, const std::string& script) {
        dataDirectory = dataDir;
        return Script(script, "", true).answers;
    }
};

TEST_F(PrefsConsoleTest, PrefsShowsTheTableReadFromTheDataDirectory) {
    auto nested = dir / "new";
    std::filesystem::create_directory(nested);
    std::FILE* f = std::fopen((nested / "PlayerPrefs.txt").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("LevelStar-1 : 3 : System.Int32 ; Rated : true : System.Boolean ; odd : x : System.Decimal", f);
    std::fclose(f);

    auto answers = Run(nested.string(), "prefs\n");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["path"], (nested / "PlayerPrefs.txt").string());
    EXPECT_EQ(answers[0]["entries"]["LevelStar-1"], (nlohmann::json{{"type", "System.Int32"}, {"value", 3}}));
    EXPECT_EQ(answers[0]["entries"]["Rated"], (nlohmann::json{{"type", "System.Boolean"}, {"value", true}}));
    // An entry of an unknown type is still listed under its own type name, but with null for its
    // value.
    EXPECT_EQ(answers[0]["entries"]["odd"], (nlohmann::json{{"type", "System.Decimal"}, {"value", nullptr}}));
}

TEST_F(PrefsConsoleTest, AMissingDataDirectoryIsCreatedAtStart) {
    auto missing = dir / "a" / "b";
    auto answers = Run(missing.string(), "prefs\n");
    ASSERT_EQ(answers.size(), 1u);
    // An empty object also shows that starting the game stores no defaults by itself.
    EXPECT_EQ(answers[0]["entries"], nlohmann::json::object());
    EXPECT_TRUE(std::filesystem::is_directory(missing));
}
}
