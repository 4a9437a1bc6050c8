#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "PrefsDirectory.h"
#include "progress/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {
using Level = Log::Level;

constexpr const char* MAIN_TABLE = "LevelStar-1 : 3 : System.Int32 ; LevelStar-2 : 3 : System.Int32";
constexpr const char* BACKUP_TABLE = "LevelStar-1 : 2 : System.Int32";

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What stands at a path, to tell afterwards whether anything replaced it.
std::string Describe(const fs::path& path) {
    auto status = fs::symlink_status(path);
    if (fs::is_symlink(status)) return "link to " + fs::read_symlink(path).string();
    if (fs::is_regular_file(status)) return "file holding " + ReadText(path);
    if (fs::is_directory(status)) return "directory";
    if (fs::is_fifo(status)) return "fifo";
    return fs::exists(status) ? "other" : "nothing";
}

int Warnings() {
    int n = 0;
    for (const auto& line : Log::Lines()) n += line.level != Level::Info;
    return n;
}

// Loads the store with no file descriptor free: the opens of the file and of its backup fail with
// EMFILE.
void LoadWithoutFreeDescriptors() {
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    int lowestFree = dup(0);
    close(lowestFree);
    rlimit none = saved;
    none.rlim_cur = rlim_t(lowestFree);
    setrlimit(RLIMIT_NOFILE, &none);
    PlayerPrefs::HasKey("LevelStar-1");
    setrlimit(RLIMIT_NOFILE, &saved);
}

struct LoadCase {
    const char* name;
    std::function<void(const fs::path& file)> arrange;  // what stands at PlayerPrefs.txt
    bool withBackup;
    const char* logged;  // part of the one warning of the load, or null for none
    int starsRead;       // LevelStar-1 as loaded: 3 from the file, 2 from the backup, 0 from nothing
    bool saves;          // whether a flush may replace what stands at the path
    bool noFreeDescriptors = false;
    std::function<void(const fs::path& backup)> arrangeBackup = nullptr;  // in place of a readable backup
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class PrefsDamagedFileTest : public PrefsDirectory, public testing::WithParamInterface<LoadCase> {};

// The store tells "no file yet" from "a file that could not be read": the first saves freely, the
// second keeps the table in memory (from the backup when that reads) and never replaces the file.
TEST_P(PrefsDamagedFileTest, AFileThatCannotBeReadIsNeverReplaced) {
    const LoadCase& c = GetParam();
    fs::path file = FilePath();
    fs::path backup = FilePath() + ".bak";
    if (c.withBackup) WriteText(backup, BACKUP_TABLE);
    if (c.arrangeBackup) c.arrangeBackup(backup);
    c.arrange(file);
    std::string before = Describe(file);
    std::string backupBefore = Describe(backup);

    if (c.noFreeDescriptors) LoadWithoutFreeDescriptors();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1"), c.starsRead);
    if (c.logged) {
        EXPECT_EQ(Warnings(), 1);
        EXPECT_TRUE(Logged(Level::Warning, file.string())) << "the warning names the file";
        EXPECT_TRUE(Logged(Level::Warning, c.logged));
        if (c.starsRead == 2) {
            EXPECT_TRUE(Logged(Level::Warning, "loaded the backup " + backup.string()));
        }
    } else {
        EXPECT_EQ(Warnings(), 0);
    }

    PlayerPrefs::SetInt("LevelStar-9", 1);
    PlayerPrefs::Flush();
    PlayerPrefs::Flush();
    if (c.saves) {
        EXPECT_NE(ReadText(file).find("LevelStar-9 : 1"), std::string::npos);
    } else {
        EXPECT_EQ(Describe(file), before);
        EXPECT_EQ(Describe(backup), backupBefore);
        EXPECT_TRUE(Logged(Level::Warning, "not saving over " + file.string()));
        EXPECT_EQ(Warnings(), 2) << "the refusal is logged once, not at every flush";
    }
    if (c.withBackup && !c.saves) {
        EXPECT_EQ(ReadText(backup), BACKUP_TABLE) << "the backup is only replaced by a good file";
    }
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-9"), 1) << "play goes on with the table in memory";
}

const auto nothing = [](const fs::path&) {};
const auto directory = [](const fs::path& file) { fs::create_directory(file); };
const auto oversized = [](const fs::path& file) {
    WriteText(file, MAIN_TABLE + std::string(" ; Name : ") + std::string(PlayerPrefs::MAX_BYTES, 'x') + " : System.String");
};

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsDamagedFileTest,
    testing::Values(
        LoadCase{"NoFileYet", nothing, false, nullptr, 0, true},
        LoadCase{"NoFileButABackup", nothing, true, "is missing", 2, true},
        LoadCase{"Directory", directory, false, "not a regular file", 0, false},
        LoadCase{"DirectoryWithABackup", directory, true, "not a regular file", 2, false},
        LoadCase{"Fifo", [](const fs::path& file) { mkfifo(file.c_str(), 0644); }, false, "not a regular file", 0, false},
        LoadCase{"Device", [](const fs::path& file) { fs::create_symlink("/dev/null", file); }, false,
                 "not a regular file", 0, false},
        LoadCase{"LinkToItself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); }, true,
                 "symbolic links", 2, false},
        LoadCase{"NoFreeFileDescriptor", [](const fs::path& file) { WriteText(file, MAIN_TABLE); }, true,
                 "Too many open files", 0, false, true},
        LoadCase{"NoFileAndAnUnreadableBackup", nothing, false, "is missing and the backup", 0, false, false, directory},
        LoadCase{"NoFileAndAnOversizedBackup", nothing, false, "larger than the 1048576 bytes", 0, false, false, oversized},
        LoadCase{"OversizedFile", oversized, true, "larger than the 1048576 bytes", 2, false},
        LoadCase{"ReadableFile", [](const fs::path& file) { WriteText(file, MAIN_TABLE); }, true, nullptr, 3, true}),
    [](const testing::TestParamInfo<LoadCase>& param) { return std::string(param.param.name); });

struct TempCase {
    const char* name;
    std::function<void(const fs::path& temp, const fs::path& dir)> arrange;  // what an earlier run left
    bool saves;
};

void PrintTo(const TempCase& c, std::ostream* out) { *out << c.name; }

class PrefsStaleTempTest : public PrefsDirectory, public testing::WithParamInterface<TempCase> {};

// A temp file left by an earlier run is removed, never written through; only one that cannot be
// removed stops the save, and then the old file stays.
TEST_P(PrefsStaleTempTest, AStaleTempFileIsNeverFollowed) {
    fs::path temp = FilePath() + ".tmp";
    WriteText(dir / "other.txt", "other");
    WriteFile(BACKUP_TABLE);
    GetParam().arrange(temp, dir);

    PlayerPrefs::SetInt("LevelStar-1", 3);
    PlayerPrefs::Flush();
    EXPECT_EQ(ReadText(dir / "other.txt"), "other");
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    if (GetParam().saves) {
        EXPECT_EQ(Describe(FilePath()), "file holding LevelStar-1 : 3 : System.Int32");
        EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
        EXPECT_EQ(Warnings(), 0);
    } else {
        EXPECT_EQ(ReadFile(), BACKUP_TABLE);
        EXPECT_TRUE(Logged(Level::Warning, "cannot save " + FilePath()));
        EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-1"), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsStaleTempTest,
    testing::Values(TempCase{"File", [](const fs::path& temp, const fs::path&) { WriteText(temp, "LevelSt"); }, true},
                    TempCase{"LinkToAnotherFile",
                             [](const fs::path& temp, const fs::path& d) { fs::create_symlink(d / "other.txt", temp); }, true},
                    TempCase{"DanglingLink",
                             [](const fs::path& temp, const fs::path& d) { fs::create_symlink(d / "nowhere", temp); }, true},
                    TempCase{"EmptyDirectory", [](const fs::path& temp, const fs::path&) { fs::create_directory(temp); }, true},
                    TempCase{"DirectoryWithAFile",
                             [](const fs::path& temp, const fs::path&) {
                                 fs::create_directory(temp);
                                 WriteText(temp / "x", "x");
                             },
                             false}),
    [](const testing::TestParamInfo<TempCase>& param) { return std::string(param.param.name); });

class PrefsBackupTest : public PrefsDirectory {};

TEST_F(PrefsBackupTest, EachSaveKeepsThePreviousFileAsTheBackup) {
    std::string backup = FilePath() + ".bak";
    PlayerPrefs::SetInt("LevelStar-1", 1);
    PlayerPrefs::Flush();
    EXPECT_FALSE(fs::exists(backup)) << "the first save has nothing to keep";
    PlayerPrefs::SetInt("LevelStar-1", 2);
    PlayerPrefs::Flush();
    PlayerPrefs::SetInt("LevelStar-1", 3);
    PlayerPrefs::Flush();
    EXPECT_EQ(ReadFile(), "LevelStar-1 : 3 : System.Int32");
    EXPECT_EQ(ReadText(backup), "LevelStar-1 : 2 : System.Int32");
    EXPECT_EQ(Warnings(), 0);
}

// A save file that is a link is read through it, but the link is not what a backup keeps: the save
// says so and replaces the link with a file of its own.
TEST_F(PrefsBackupTest, ALinkIsNotKeptAsTheBackupAndSaysSo) {
    fs::path elsewhere = dir / "elsewhere.txt";
    WriteText(elsewhere, MAIN_TABLE);
    fs::create_symlink(elsewhere, FilePath());
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-2"), 3);
    PlayerPrefs::SetInt("LevelStar-1", 1);
    PlayerPrefs::Flush();
    EXPECT_TRUE(Logged(Level::Warning, "is not a regular file, so it is not kept as " + FilePath() + ".bak"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(FilePath())));
    EXPECT_EQ(ReadText(elsewhere), MAIN_TABLE);
}
}
