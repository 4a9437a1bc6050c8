/*
 * Records finished attempts as text files and reads them back. Save wraps the folder's path and
 * the replay in a Job for the one Writer, whose thread runs WriteAttempt: open the folder, list
 * it, make room, write the numbered file, then replace the level's best if the new attempt beats
 * it. Failures come back as strings under the writer's mutex and are logged by the next Save or
 * WaitForWrites. Load and LoadBest read on the caller's thread and bypass the queue, so an attempt
 * just saved may not be seen until WaitForWrites returns.
 */
#include "ReplayStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "AtomicFile.h"
#include "PlayerPrefs.h"
#include "ReplayFile.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentStorage.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* ATTEMPT_PREFIX = "attempt-";
constexpr const char* SUFFIX = ".txt";

struct Job {
    std::string directory;
    Replay replay;
};

// The digits of an attempt's file name "attempt-N.txt", without leading zeros, or nothing.
std::optional<std::string> AttemptNumber(std::string_view name) {
    const std::string_view prefix = ATTEMPT_PREFIX, suffix = SUFFIX;
    // The `<=` demands at least one digit between prefix and suffix, so `digits.size() - 1` below
    // cannot wrap around.
    if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
        return std::nullopt;
    std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    // "000120" gives "120". For "000" the search finds nothing, and the minimum keeps the last
    // digit, giving "0".
    std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    return std::string(digits.substr(first));
}

// Numbers of any length, in order.
bool Before(const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; }

// Adds one to a decimal string, so no number found in a file name can overflow: "199" becomes
// "200", and "999" rolls over to "000" and gets a leading 1, "1000".
std::string NextNumber(std::string number) {
    for (std::size_t i = number.size(); i-- > 0;) {
        if (number[i] != '9') {
            ++number[i];
            return number;
        }
        number[i] = '0';
    }
    return "1" + number;
}

// Pads to six digits, so "42" gives "attempt-000042.txt". Longer numbers are not cut, which is why
// order is decided by Before and not by the file names.
std::string AttemptName(const std::string& number) {
    return ATTEMPT_PREFIX + std::string(number.size() < 6 ? 6 - number.size() : 0, '0') + number + SUFFIX;
}

std::string Reason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

struct Listing {
    std::string last = "0";                      // the highest attempt number there, of any file
    std::vector<std::pair<std::string, std::string>> files;  // (number, name) of the regular ones, oldest first
};

// The attempts in the folder; false with the reason when it cannot be listed to the end.
bool ListAttempts(int folder, Listing& listing, std::string& error) {
    // closedir closes the descriptor given to fdopendir, so a duplicate is used and `folder` stays
    // open for later jobs. The duplicate shares its read position with `folder`, so without the
    // rewind a second listing would start where the last one ended.
    int copy = ::dup(folder);
    DIR* dir = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!dir) {
        error = Reason("cannot list the folder", errno);
        if (copy >= 0) ::close(copy);
        return false;
    }
    ::rewinddir(dir);
    for (;;) {
        // readdir returns null both at the end and on an error; only errno tells them apart, so it
        // is cleared before each call.
        errno = 0;
        dirent* entry = ::readdir(dir);
        if (!entry) break;
        auto number = AttemptNumber(entry->d_name);
        if (!number) continue;
        // Links and folders with an attempt's name count here too, though they are not listed for
        // removal, so the next number lies beyond them as well.
        if (Before(listing.last, *number)) listing.last = *number;
        struct stat st {};
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // One not counted could take the folder past its bound.
            const int err = errno;
            error = Reason("cannot look at " + std::string(entry->d_name), err);
            ::closedir(dir);
            return false;
        }
        if (S_ISREG(st.st_mode)) listing.files.emplace_back(*number, entry->d_name);
    }
    // Kept before closedir, which may change errno.
    const int err = errno;
    ::closedir(dir);
    if (err != 0) return error = Reason("cannot list the folder", err), false;
    std::sort(listing.files.begin(), listing.files.end(),
              [](const auto& a, const auto& b) { return Before(a.first, b.first); });
    return true;
}

// The Replays folder, opened once for the run and never through a link.
struct Folder {
    std::string path;
    int fd = -1;
    bool off = false;  // a link or no folder stands there: nothing is recorded in this run
};

bool Open(Folder& folder, const std::string& path, std::vector<std::string>& failures) {
    // A path already settled is answered without touching the disk. After a failure that may pass,
    // the path is cleared, so the next job tries again.
    if (folder.path == path && (folder.fd >= 0 || folder.off)) return folder.fd >= 0;
    if (folder.fd >= 0) ::close(folder.fd);
    folder = {path, -1, false};
    std::error_code code;
    // The error code is not looked at: if the parent is still missing, mkdir fails next and
    // reports it.
    fs::create_directories(fs::path(path).parent_path(), code);
    // EEXIST also comes back for a file or a link of that name; the open below tells those from a
    // real folder.
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        failures.push_back(Reason("Replays: cannot create " + path, errno));
        folder.path.clear();
        return false;
    }
    folder.fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder.fd >= 0) return true;
    if (errno == ELOOP || errno == ENOTDIR) {
        folder.off = true;
        failures.push_back("Replays: " + path + " is a link or not a folder; no attempt is recorded in this run");
    } else {
        failures.push_back(Reason("Replays: cannot open " + path, errno));
        folder.path.clear();
    }
    return false;
}

// A replay file read whole through the prefs store's reader, so a read error is a refusal, never
// an exception on the writer's thread.
std::optional<std::string> ReadSmallFile(const std::string& path, std::string& error) {
    AtomicFile::Text read = AtomicFile::Read(path, ReplayFile::MAX_BYTES);
    if (read.outcome == AtomicFile::Text::Outcome::Missing) return error = "no file " + path, std::nullopt;
    if (read.outcome == AtomicFile::Text::Outcome::Unreadable) return error = path + ": " + read.error, std::nullopt;
    return std::move(read.text);
}

// Writes one attempt, trims the folder to the last attempts and keeps the level's best. Runs on
// the writer's thread: it reports failures as text instead of logging.
void WriteAttempt(Folder& folder, const Job& job, std::vector<std::string>& failures) {
    if (!Open(folder, job.directory, failures)) return;
    const std::string text = ReplayFile::Write(job.replay);
    // Load and the best's comparison read with the same limit, so a longer file could never be
    // read back.
    if (text.size() > ReplayFile::MAX_BYTES) {
        failures.push_back("Replays: the attempt at level " + std::to_string(job.replay.level) +
                           " is too long to keep (" + std::to_string(text.size()) + " bytes)");
        return;
    }
    auto fail = [&](const std::string& what) { failures.push_back("Replays: " + what); };

    Listing listing;
    std::string error;
    // A failure in this part costs only the numbered file; the level's best is still tried below.
    if (!ListAttempts(folder.fd, listing, error)) {
        // Without the list the next number is not known, and an attempt could be written over.
        fail(error + "; the attempt at level " + std::to_string(job.replay.level) + " is not recorded");
    } else {
        // Room is made first, so the folder never holds more than its attempts.
        std::size_t kept = listing.files.size();
        // Removes the oldest until one place is free: with 20 files one goes and 19 stay, with 25
        // files six go.
        for (const auto& [number, name] : listing.files) {
            if (kept < std::size_t(ReplayStore::KEEP_ATTEMPTS)) break;
            // Stopping here leaves `kept` at the limit or above, so the check below refuses the
            // new file.
            if (::unlinkat(folder.fd, name.c_str(), 0) != 0) {
                fail(Reason("cannot remove the old attempt " + name, errno));
                break;
            }
            --kept;
        }
        const std::string name = AttemptName(NextNumber(listing.last));
        struct stat st {};
        // Only ENOENT shows that the name is free; a name that exists and any other error both
        // refuse the write.
        if (kept >= std::size_t(ReplayStore::KEEP_ATTEMPTS))
            fail("the folder holds " + std::to_string(kept) + " attempts already; this one is not recorded");
        else if (::fstatat(folder.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
            fail(name + " is already there; it is not written over");
        else if (auto written = AtomicFile::ReplaceIn(folder.fd, name, text); !written.replaced)
            fail(written.error);
        else if (!written.warning.empty())
            fail("wrote " + name + ", but " + written.warning);
    }

    if (job.replay.outcome == "left") return;
    const std::string best = "best-" + std::to_string(job.replay.level) + SUFFIX;
    AtomicFile::Text old = AtomicFile::ReadIn(folder.fd, best, ReplayFile::MAX_BYTES);
    // An old best that cannot be read cannot be compared, so it is kept. A missing one passes both
    // checks and the new attempt becomes the best.
    if (old.outcome == AtomicFile::Text::Outcome::Unreadable) {
        fail("cannot read " + best + " (" + old.error + "); it stays the best");
        return;
    }
    if (old.outcome == AtomicFile::Text::Outcome::Read) {
        auto oldReplay = ReplayFile::Read(old.text, error);
        if (!oldReplay) {
            fail(best + " is not a replay this game reads (" + error + "); it stays the best");
            return;
        }
        // Equal attempts keep the older file, as IsBetter is strict.
        if (!ReplayStore::IsBetter(job.replay, *oldReplay)) return;
    }
    auto written = AtomicFile::ReplaceIn(folder.fd, best, text);
    if (!written.replaced)
        fail(written.error + "; " + best + " stays as it was");
    else if (!written.warning.empty())
        fail("wrote " + best + ", but " + written.warning);
}

// A queue with one thread behind it. The mutex guards the jobs, the failures with their count, and
// both flags; `wake` tells the thread of work or of the end, `idle` tells Wait that a job is done.
class Writer {
public:
    // Run returns only once the queue is empty, so attempts still waiting are written before the
    // join. The folder is closed after it, when the thread can no longer use it.
    ~Writer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
        if (folder.fd >= 0) ::close(folder.fd);
    }

    void Push(Job job) {
#ifdef __EMSCRIPTEN__
        // No threads on the web; its files live in memory until synced, which is quick.
        const std::size_t before = failures.size();
        WriteAttempt(folder, job, failures);
        failedInTheRun += failures.size() - before;
        PersistentStorage::Commit();
#else
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
        // The thread starts with the first job, so a run that saves nothing has none.
        if (!thread.joinable()) thread = std::thread(&Writer::Run, this);
        wake.notify_all();
#endif
    }

    std::vector<std::string> Wait() {
        std::unique_lock lock(mutex);
        // An empty queue is not enough: the last job has left it while still being written. `busy`
        // is set under the same lock as the pop, so no gap shows between the two.
        idle.wait(lock, [this] { return jobs.empty() && !busy; });
        return std::exchange(failures, {});
    }

    // What failed so far, without waiting.
    std::vector<std::string> TakeFailures() {
        std::lock_guard lock(mutex);
        return std::exchange(failures, {});
    }

    // Counts messages, not attempts: one attempt can add several. Taking the failures does not
    // reset it.
    std::size_t FailedInTheRun() {
        std::lock_guard lock(mutex);
        return failedInTheRun;
    }

private:
    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (jobs.empty()) return;
                job = std::move(jobs.front());
                jobs.pop_front();
                busy = true;
            }
            // Collected apart from the shared list, so the lock is not held during disk work and
            // Push does not wait for it.
            std::vector<std::string> failed;
            WriteAttempt(folder, job, failed);
            {
                std::lock_guard lock(mutex);
                failures.insert(failures.end(), failed.begin(), failed.end());
                failedInTheRun += failed.size();
                busy = false;
            }
            idle.notify_all();
        }
    }

    Folder folder;  // only the writer's thread uses it
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> jobs;
    std::vector<std::string> failures;
    std::size_t failedInTheRun = 0;
    bool busy = false;
    bool stopping = false;
    std::thread thread;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

int Rank(const Replay& replay) { return replay.outcome == "won" ? 2 : replay.outcome == "failed" ? 1 : 0; }
}

std::string ReplayStore::Directory() { return (fs::path(PlayerPrefs::path()).parent_path() / FOLDER).string(); }

std::string ReplayStore::BestPath(int level) {
    return (fs::path(Directory()) / ("best-" + std::to_string(level) + SUFFIX)).string();
}

void ReplayStore::Save(const Replay& replay) {
    // The writer cannot log from its thread: what it could not write is told here, at the next save.
    for (const std::string& failure : TheWriter().TakeFailures()) Log::Warning(failure);
    // The path is worked out here on the caller's thread, so the writer's thread does not ask
    // PlayerPrefs for it.
    TheWriter().Push({Directory(), replay});
}

std::size_t ReplayStore::WaitForWrites() {
    for (const std::string& failure : TheWriter().Wait()) Log::Warning(failure);
    return TheWriter().FailedInTheRun();
}

std::optional<Replay> ReplayStore::Load(const std::string& path, std::string& error) {
    auto text = ReadSmallFile(path, error);
    if (!text) return std::nullopt;
    std::string why;
    auto replay = ReplayFile::Read(*text, why);
    if (!replay) error = path + ": " + why;
    return replay;
}

std::optional<Replay> ReplayStore::LoadBest(int level, std::string& error) {
    const std::string path = BestPath(level);
    auto best = Load(path, error);
    std::error_code code;
    // A level without a best file is normal and stays quiet. symlink_status does not follow links,
    // so a dangling link still counts as something there and is warned about.
    if (!best && fs::symlink_status(path, code).type() != fs::file_type::not_found)
        Log::Warning("Replays: the best attempt of level " + std::to_string(level) + " cannot be played: " + error);
    return best;
}

// The outcome decides before the score: a won attempt with 100 points beats a failed one with 900.
bool ReplayStore::IsBetter(const Replay& a, const Replay& b) {
    if (Rank(a) != Rank(b)) return Rank(a) > Rank(b);
    return a.score > b.score;
}
