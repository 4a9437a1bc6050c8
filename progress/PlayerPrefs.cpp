#include "PlayerPrefs.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "AtomicFile.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace {
struct Store {
    bool loaded = false;
    bool changed = false;
    PrefsTable table;
};
Store store;
std::optional<std::string> dataDirectory;

// Without a data directory the file stays in the working directory rather than anywhere odd.
std::string Directory() {
    std::string directory = dataDirectory ? *dataDirectory : Application::persistentDataPath();
    return directory.empty() ? "." : directory;
}

bool MakeDirectory(const std::string& directory) {
    if (directory.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        Log::Warning("PlayerPrefs: cannot create the data directory " + directory + ": " + error.message());
        return false;
    }
    return true;
}

std::string ReadFile(const std::string& file) {
    std::error_code error;
    auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return {};
    std::ifstream in;
    if (std::filesystem::is_regular_file(status)) in.open(file, std::ios::binary);
    if (!in) {
        Log::Warning("PlayerPrefs: cannot read " + file + "; starting from an empty table");
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Store& Loaded() {
    if (!store.loaded) {
        store.loaded = true;
        store.changed = false;
        store.table = PrefsFile::Read(ReadFile(PlayerPrefs::path()));
    }
    return store;
}

template <class T>
T Get(const std::string& key, T defaultValue) {
    Store& s = Loaded();
    auto it = s.table.find(key);
    if (it == s.table.end()) {
        s.table.emplace(key, PrefsValue(defaultValue));
        s.changed = true;
        return defaultValue;
    }
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    Log::Warning("PlayerPrefs: key \"" + key + "\" holds a " + PrefsFile::TypeName(it->second) + ", not a " +
                 PrefsFile::TypeName(PrefsValue(defaultValue)) + "; using the default");
    return defaultValue;
}

void Set(const std::string& key, PrefsValue value) {
    Store& s = Loaded();
    s.table.insert_or_assign(key, std::move(value));
    s.changed = true;
}
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<std::int32_t>(key, defaultValue); }
bool PlayerPrefs::GetBool(const std::string& key, bool defaultValue) { return Get<bool>(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
std::int64_t PlayerPrefs::GetLong(const std::string& key, std::int64_t defaultValue) {
    return Get<std::int64_t>(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, std::int32_t(value)); }
void PlayerPrefs::SetBool(const std::string& key, bool value) { Set(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
void PlayerPrefs::SetLong(const std::string& key, std::int64_t value) { Set(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().table.contains(key); }

void PlayerPrefs::Flush() {
    Store& s = Loaded();
    if (!s.changed) return;
    std::string file = path();
    std::string error;
    if (!MakeDirectory(Directory()) || !AtomicFile::Replace(file, PrefsFile::Write(s.table), error))
        Log::Warning("PlayerPrefs: cannot save " + file + (error.empty() ? "" : " (" + error + ")") +
                     "; progress is kept in memory");
}

const PrefsTable& PlayerPrefs::table() { return Loaded().table; }
bool PlayerPrefs::changed() { return Loaded().changed; }

std::string PlayerPrefs::path() { return Directory() + "/" + FILE_NAME; }

void PlayerPrefs::SetDataDirectory(const std::string& directory) {
    dataDirectory = directory;
    MakeDirectory(directory);
}

void PlayerPrefs::Unload() { store = Store(); }
