/*
 * Keeps the player's saved values as a table in memory, backed by one file and its backup. Access
 * goes through Loaded, which reads the file on first use; getters and setters then work on the
 * shared store, and Flush is what writes it to disk. A load that fails leaves its reason in the
 * store, and Flush refuses to save while it is there. SetDataDirectory has to come before the
 * first access to decide which file is loaded.
 */
#include "PlayerPrefs.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "AtomicFile.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentStorage.h"

namespace {
// All the state that belongs to one load. Loaded and Unload reset it by assigning a fresh Store,
// so a new field needs a default that suits an unloaded store.
struct Store {
    bool loaded = false;
    bool changed = false;
    PrefsTable table;
    // Set when the file exists but could not be read: this run must not save over it.
    std::optional<std::string> unreadable;
    // Keeps the refusal in Flush to one log line per load, however often it is called.
    bool refusalLogged = false;
};
Store store;
// Kept outside Store, so Unload does not forget it. Unset means the application's own data path;
// set to an empty string it means the working directory.
std::optional<std::string> dataDirectory;

// Without a data directory the file stays in the working directory rather than anywhere odd.
std::string Directory() {
    std::string directory = dataDirectory ? *dataDirectory : Application::persistentDataPath();
    return directory.empty() ? "." : directory;
}

bool MakeDirectory(const std::string& directory) {
    if (directory.empty()) return true;
    std::error_code error;
    // Gives no error when the directory is there already, so this can run before each save.
    std::filesystem::create_directories(directory, error);
    if (error) {
        Log::Warning("PlayerPrefs: cannot create the data directory " + directory + ": " + error.message());
        return false;
    }
    return true;
}

// No file yet starts an empty table that saves freely. A file that is there but cannot be read is
// never saved over in this run: the table comes from the backup if that reads, else starts empty.
void Load(Store& s) {
    std::string file = PlayerPrefs::path();
    std::string backup = PlayerPrefs::backupPath();
    AtomicFile::Text main = AtomicFile::Read(file, PlayerPrefs::MAX_BYTES);
    if (main.outcome == AtomicFile::Text::Outcome::Read) {
        s.table = PrefsFile::Read(main.text);
        return;
    }
    AtomicFile::Text previous = AtomicFile::Read(backup, PlayerPrefs::MAX_BYTES);
    bool fromBackup = previous.outcome == AtomicFile::Text::Outcome::Read;
    if (fromBackup) s.table = PrefsFile::Read(previous.text);
    if (main.outcome == AtomicFile::Text::Outcome::Missing) {
        if (fromBackup) Log::Warning("PlayerPrefs: " + file + " is missing; loaded the backup " + backup);
        // With the backup loaded, or missing as well, saving stays allowed. AtomicFile::Replace
        // leaves the backup alone when there is no main file to keep, so the next save does not
        // cost it.
        if (previous.outcome != AtomicFile::Text::Outcome::Unreadable) return;
        // The backup may be all the progress there is: an empty table saved now would take its place.
        s.unreadable = "it is missing, and the backup " + backup + " cannot be read: " + previous.error;
        Log::Warning("PlayerPrefs: " + file + " is missing and the backup " + backup + " cannot be read (" +
                     previous.error + "); starting from an empty table, and this run will not save over either");
        return;
    }
    // Set even when the backup was loaded: a save could move the unreadable file into the place of
    // the good backup.
    s.unreadable = main.error;
    Log::Warning("PlayerPrefs: cannot read " + file + " (" + main.error + "); " +
                 (fromBackup ? "loaded the backup " + backup : std::string("starting from an empty table")) +
                 ", and this run will not save over it");
}

Store& Loaded() {
    if (!store.loaded) {
        store = Store();
        // Set before Load runs, so a load that fails is not tried again at each access.
        store.loaded = true;
        try {
            Load(store);
        } catch (const std::exception& e) {
            // Drops anything a failed load left behind; the reason set next keeps Flush from
            // putting the empty table over the file.
            store.table.clear();
            store.unreadable = e.what();
            Log::Error("PlayerPrefs: cannot load " + PlayerPrefs::path() + " (" + e.what() +
                       "); starting from an empty table, and this run will not save over it");
        }
    }
    return store;
}

// Nothing the store meets (a full memory among it) may end the game: the failure is logged and the
// caller gets the fallback.
template <class Result, class Operation>
Result Guarded(const std::string& key, Result fallback, Operation operation) {
    try {
        return operation();
    } catch (const std::exception& e) {
        Log::Error("PlayerPrefs: failed on key \"" + key + "\": " + e.what());
        return fallback;
    }
}

template <class T>
T Get(const std::string& key, T defaultValue) {
    // A missing key is stored with its default, so even a read can change what gets saved; HasKey
    // does not do this. The type must match exactly: after SetLong(key, 5), GetInt(key, 0) logs a
    // warning and returns 0, and the stored 5 stays.
    return Guarded(key, defaultValue, [&] {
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
    });
}

void Set(const std::string& key, PrefsValue value) {
    // The zeros only give Guarded a result to return. A set that fails is logged, and the caller
    // is not told.
    Guarded(key, 0, [&] {
        Store& s = Loaded();
        s.table.insert_or_assign(key, std::move(value));
        s.changed = true;
        return 0;
    });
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

bool PlayerPrefs::HasKey(const std::string& key) {
    // False also when the store fails, so it does not prove that the key is absent from the file.
    return Guarded(key, false, [&] { return Loaded().table.contains(key); });
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Guarded(key, 0, [&] {
        Store& s = Loaded();
        // Deleting a key that is not there does not mark the table as changed.
        if (s.table.erase(key)) s.changed = true;
        return 0;
    });
}

void PlayerPrefs::Flush() {
    std::string file = path();
    try {
        Store& s = Loaded();
        if (!s.changed) return;
        // Comes before anything on the disk is touched, so neither the file nor its backup is put
        // at risk.
        if (s.unreadable) {
            if (!s.refusalLogged)
                Log::Warning("PlayerPrefs: not saving over " + file + " or its backup, as the saved progress could not be read (" +
                             *s.unreadable + "); progress is kept in memory");
            s.refusalLogged = true;
            return;
        }
        // SetDataDirectory ignores a failure to create its directory, and the default path is not
        // created before this, so it is tried here at each save.
        if (!MakeDirectory(Directory())) return;
        AtomicFile::Outcome saved = AtomicFile::Replace(file, PrefsFile::Write(s.table), backupPath());
        if (!saved.replaced)
            Log::Warning("PlayerPrefs: cannot save " + file + " (" + saved.error + "); progress is kept in memory");
        else if (!saved.warning.empty())
            Log::Warning("PlayerPrefs: saved " + file + ", but " + saved.warning);
        if (saved.replaced && !saved.note.empty()) Log::Info("PlayerPrefs: saved " + file + "; " + saved.note);
        // Runs only once the new file is in place; a warning about the backup or the flush does
        // not hold it back.
        if (saved.replaced) PersistentStorage::Commit();
    } catch (const std::exception& e) {
        Log::Error("PlayerPrefs: cannot save " + file + " (" + e.what() + "); progress is kept in memory");
    }
}

// The live table, not a copy: later sets, Replace and Unload show through it, and references to
// its entries may not outlive them.
const PrefsTable& PlayerPrefs::table() { return Loaded().table; }
bool PlayerPrefs::changed() { return Loaded().changed; }

std::string PlayerPrefs::path() { return Directory() + "/" + FILE_NAME; }
std::string PlayerPrefs::backupPath() { return path() + BACKUP_SUFFIX; }

// Later paths follow the new directory at once, but a table already loaded stays and would be
// saved there. Call Unload to read the new directory's file instead.
void PlayerPrefs::SetDataDirectory(const std::string& directory) {
    dataDirectory = directory;
    MakeDirectory(directory);
}

void PlayerPrefs::Replace(const PrefsTable& table) {
    // Loads first even though the table is replaced: otherwise the next access would load the file
    // over the new table. It also keeps the mark of a failed load, so Flush still refuses.
    Store& s = Loaded();
    s.table = table;
    s.changed = true;
}

// Changes not yet flushed are lost. The block after a failed load goes too, and the next access
// reads the files again.
void PlayerPrefs::Unload() { store = Store(); }
