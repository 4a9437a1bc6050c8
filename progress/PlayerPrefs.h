#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "PrefsFile.h"

// The persistent key-value store of progress and settings. The table is read from
// PlayerPrefs.txt in the data directory at the first use in a run and lives until the run ends;
// only Flush writes it back. A read of a missing key stores its default. Nothing the file or the
// disk does makes an operation throw.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0);

    static void SetInt(const std::string& key, int value);
    static void SetBool(const std::string& key, bool value);
    static void SetString(const std::string& key, const std::string& value);
    static void SetFloat(const std::string& key, float value);
    static void SetLong(const std::string& key, std::int64_t value);

    static bool HasKey(const std::string& key);
    // The key and its value gone, as if never written.
    static void DeleteKey(const std::string& key);
    // Writes the whole table to the file, if anything was written or defaulted since loading; the
    // file it replaces is kept as the backup. A file that cannot be replaced, or that could not be
    // read at loading, is logged and left alone; the table stays in memory and play goes on.
    static void Flush();

    // The table in memory and where it is saved.
    static const PrefsTable& table();
    static bool changed();
    static std::string path();
    // The previous save, read when the file itself cannot be.
    static std::string backupPath();

    // The directory the file lives in, created when missing; without it, the platform's per-user
    // data directory. Set at start-up, before the first use.
    static void SetDataDirectory(const std::string& directory);
    // The whole table at once (an imported progress); saved by the next Flush.
    static void Replace(const PrefsTable& table);
    // Forgets the table, so the next use reads the file again, as a new run would.
    static void Unload();

    // A save of all 120 levels is some 16 KB; 999 levels under keys of a hundred characters would
    // be under 400 KB. A larger file is not read.
    static constexpr std::size_t MAX_BYTES = 1 << 20;
    static constexpr const char* FILE_NAME = "PlayerPrefs.txt";
    static constexpr const char* BACKUP_SUFFIX = ".bak";
};
