/*
 * Gives each test a new data folder and an empty log, and reads and writes the store's file
 * directly, without going through the store.
 */
#include "support/PrefsFolder.h"
#include "PrefsDirectory.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "progress/PlayerPrefs.h"

void PrefsDirectory::SetUp() {
    dir = UseFreshPrefsFolder("prefs");
    Log::Clear();
}

void PrefsDirectory::TearDown() {
    PlayerPrefs::Unload();
    std::filesystem::remove_all(dir);
}

void PrefsDirectory::WriteFile(const std::string& content) const {
    std::ofstream(FilePath(), std::ios::binary) << content;
}

std::string PrefsDirectory::ReadFile() const {
    std::ifstream in(FilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Changes that were not flushed are dropped, as when a game ends without saving.
void PrefsDirectory::NewRun() { PlayerPrefs::Unload(); }

// The level must match exactly, while the part may stand anywhere in the line.
bool PrefsDirectory::Logged(Log::Level level, const std::string& part) {
    for (const auto& line : Log::Lines())
        if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
}
