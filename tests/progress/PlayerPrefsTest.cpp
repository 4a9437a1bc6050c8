/*
 * Exercises the preferences store through its whole cycle: values set in memory, flushed to the
 * file and loaded again. NewRun unloads the table, so what a test reads after it comes from disk,
 * and changes that were not flushed are gone. Other tests put text or a directory at the file's
 * path by hand, to see when the store reads, rewrites or leaves what is there. The store is static
 * state shared by the tests, which is why the fixture unloads it.
 */
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "progress/PlayerPrefs.h"
#include "PrefsDirectory.h"
#include "progress/ProgressKeys.h"

namespace {
using Level = Log::Level;

class PlayerPrefsTest : public PrefsDirectory {};

// What the victory popup does with a level's stars: keep the best, then flush.
void SaveStars(int level, int stars) {
    std::string key = ProgressKeys::LevelStar(level);
    PlayerPrefs::SetInt(key, std::max(PlayerPrefs::GetInt(key, 0), stars));
    PlayerPrefs::Flush();
}
}

// A read of a missing key puts the default it was given into the table, so plain reads are enough
// to mark the store as changed and give the flush something to write.
TEST_F(PlayerPrefsTest, FirstRunReadsDefaultsAndStoresThem) {
    for (int level : {1, 2, 60, 120}) {
        EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LevelHighScore(level), 0), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LevelStar(level), 0), 0);
        EXPECT_FALSE(PlayerPrefs::GetBool(ProgressKeys::LevelUnlocked(level), false));
    }
    EXPECT_TRUE(PlayerPrefs::GetBool(ProgressKeys::AUDIO_ENABLE, true));
    EXPECT_FALSE(PlayerPrefs::GetBool(ProgressKeys::RATED, false));
    EXPECT_TRUE(PlayerPrefs::changed());

    PlayerPrefs::Flush();
    NewRun();
    EXPECT_TRUE(PlayerPrefs::HasKey("LevelStar-60"));
    EXPECT_TRUE(PlayerPrefs::GetBool(ProgressKeys::AUDIO_ENABLE, false)) << "the stored default wins over a new one";
    // Four levels with three keys each, plus the audio and rated flags, make 14 entries.
    EXPECT_EQ(PlayerPrefs::table().size(), 4u * 3u + 2u);
    // After the reload each key was found, so no default was stored and the table counts as
    // unchanged.
    EXPECT_FALSE(PlayerPrefs::changed());
}

TEST_F(PlayerPrefsTest, AWorseWinKeepsTheBestStars) {
    SaveStars(1, 2);
    // The second win gives max(2, 1) = 2, so the stored value stays 2.
    SaveStars(1, 1);
    NewRun();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1", 0), 2);
    EXPECT_EQ(ReadFile(), "LevelStar-1 : 2 : System.Int32");
}

TEST_F(PlayerPrefsTest, EveryTypeSurvivesAFlushAndAReload) {
    // The smallest 32-bit int, written as a subtraction because 2147483648 alone does not fit an
    // int.
    PlayerPrefs::SetInt("int", -2147483647 - 1);
    PlayerPrefs::SetBool("bool", true);
    PlayerPrefs::SetString("string", "héllo wörld");
    PlayerPrefs::SetFloat("float", 0.1f);
    PlayerPrefs::SetLong("long", 9223372036854775807LL);
    PlayerPrefs::SetString("empty", "");
    PrefsTable before = PlayerPrefs::table();
    PlayerPrefs::Flush();
    NewRun();
    EXPECT_EQ(PlayerPrefs::table(), before);
    EXPECT_EQ(PlayerPrefs::GetFloat("float"), 0.1f);
}

TEST_F(PlayerPrefsTest, JointsAndEscapesInKeysAndValuesSurvive) {
    const char* texts[] = {":", ";", "\\", " : ", " ; ", "a\\;b", "\\:", "end\\", "\\\\;", ";:\\ ; : \\", " lead", "trail ", ""};
    int n = 0;
    for (const char* text : texts) {
        // Each text is tried as a value, as the start of a numbered key and as a whole key, the
        // empty one included.
        PlayerPrefs::SetString(std::string(text) + "#" + std::to_string(n++), text);
        PlayerPrefs::SetString(text, text);
    }
    PrefsTable before = PlayerPrefs::table();
    PlayerPrefs::Flush();
    NewRun();
    EXPECT_EQ(PlayerPrefs::table(), before);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PlayerPrefsTest, OnlyRatingLeavesRatedUnsaved) {
    PlayerPrefs::SetInt("LevelStar-1", 3);
    PlayerPrefs::Flush();
    NewRun();
    PlayerPrefs::SetBool(ProgressKeys::RATED, true);
    // Unloading does not flush, so the rating is lost with the table.
    NewRun();
    EXPECT_FALSE(PlayerPrefs::HasKey(ProgressKeys::RATED));
    EXPECT_EQ(ReadFile(), "LevelStar-1 : 3 : System.Int32");
}

TEST_F(PlayerPrefsTest, FlushWritesOnlyAfterAChangeAndKeepsWritingAfterIt) {
    // The line break at the end marks the file as untouched: the store writes none, so a rewrite
    // would lose it.
    WriteFile("a : 1 : System.Int32\n");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    PlayerPrefs::Flush();
    EXPECT_EQ(ReadFile(), "a : 1 : System.Int32\n") << "nothing changed: the file is left as it is";

    // Setting the value it already has still counts as a change.
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Flush();
    // With the file gone, only a flush that really writes can bring it back.
    std::filesystem::remove(FilePath());
    PlayerPrefs::Flush();
    EXPECT_EQ(ReadFile(), "a : 1 : System.Int32") << "a flush does not clear the changed flag";
}

TEST_F(PlayerPrefsTest, TheFileIsReadOncePerRun) {
    WriteFile("a : 1 : System.Int32");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    // This text goes unseen, because the table loaded by the first read is used until it is
    // unloaded.
    WriteFile("a : 2 : System.Int32");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeReplacedIsLoggedAndPlayGoesOn) {
    std::filesystem::create_directory(FilePath());
    PlayerPrefs::SetInt("LevelStar-1", 3);
    PlayerPrefs::Flush();
    EXPECT_TRUE(Logged(Level::Warning, FilePath()));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1"), 3);
    EXPECT_TRUE(std::filesystem::is_directory(FilePath()));
}

TEST_F(PlayerPrefsTest, AReadOfAnotherTypeGivesTheDefaultAndKeepsTheValue) {
    PlayerPrefs::SetString("Rated", "yes");
    EXPECT_TRUE(PlayerPrefs::GetBool("Rated", true));
    // Unlike a read of a missing key, a read of the wrong type does not store its default.
    EXPECT_EQ(PlayerPrefs::GetString("Rated"), "yes");
    EXPECT_TRUE(Logged(Level::Warning, "\"Rated\""));
}

TEST_F(PlayerPrefsTest, AMissingDataDirectoryIsCreated) {
    auto nested = dir / "a" / "b";
    PlayerPrefs::SetDataDirectory(nested.string());
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    PlayerPrefs::SetBool("AudioEnable", false);
    // The directory made by SetDataDirectory is taken away again, so the flush has to create it
    // itself.
    std::filesystem::remove_all(dir / "a");
    PlayerPrefs::Flush();
    EXPECT_TRUE(std::filesystem::exists(nested / "PlayerPrefs.txt"));
}
