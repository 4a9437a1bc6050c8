#include "ReplayStore.h"

#include <algorithm>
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

// The attempt number in a file name "attempt-N.txt", or -1.
long AttemptNumber(const std::string& name) {
    const std::string prefix = ATTEMPT_PREFIX;
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, SUFFIX) != 0)
        return -1;
    std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stol(digits);
}

std::vector<std::pair<long, fs::path>> Attempts(const std::string& directory) {
    std::vector<std::pair<long, fs::path>> found;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        long number = AttemptNumber(it->path().filename().string());
        if (number >= 0) found.emplace_back(number, it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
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
void WriteAttempt(const Job& job, std::vector<std::string>& failures) {
    std::error_code code;
    fs::create_directories(job.directory, code);
    if (code) {
        failures.push_back("Replays: cannot create " + job.directory + ": " + code.message());
        return;
    }
    auto attempts = Attempts(job.directory);
    long next = attempts.empty() ? 1 : attempts.back().first + 1;
    char name[48];
    std::snprintf(name, sizeof name, "%s%06ld%s", ATTEMPT_PREFIX, next, SUFFIX);
    const std::string text = ReplayFile::Write(job.replay);
    auto written = AtomicFile::Replace((fs::path(job.directory) / name).string(), text, "");
    if (!written.replaced)
        failures.push_back("Replays: " + written.error);
    else
        attempts.emplace_back(next, fs::path(job.directory) / name);
    while (attempts.size() > std::size_t(ReplayStore::KEEP_ATTEMPTS)) {
        fs::remove(attempts.front().second, code);
        attempts.erase(attempts.begin());
    }

    if (job.replay.outcome == "left") return;
    const std::string best = (fs::path(job.directory) / ("best-" + std::to_string(job.replay.level) + SUFFIX)).string();
    std::string unused;
    auto old = ReadSmallFile(best, unused);
    auto oldReplay = old ? ReplayFile::Read(*old, unused) : std::nullopt;
    if (oldReplay && !ReplayStore::IsBetter(job.replay, *oldReplay)) return;
    written = AtomicFile::Replace(best, text, "");
    if (!written.replaced) failures.push_back("Replays: " + written.error);
}

class Writer {
public:
    ~Writer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }

    void Push(Job job) {
#ifdef __EMSCRIPTEN__
        // No threads on the web; its files live in memory until synced, which is quick.
        WriteAttempt(job, failures);
        PersistentStorage::Commit();
#else
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
        if (!thread.joinable()) thread = std::thread(&Writer::Run, this);
        wake.notify_all();
#endif
    }

    std::vector<std::string> Wait() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return jobs.empty() && !busy; });
        return std::exchange(failures, {});
    }

    // What failed so far, without waiting.
    std::vector<std::string> TakeFailures() {
        std::lock_guard lock(mutex);
        return std::exchange(failures, {});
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
            std::vector<std::string> failed;
            WriteAttempt(job, failed);
            {
                std::lock_guard lock(mutex);
                failures.insert(failures.end(), failed.begin(), failed.end());
                busy = false;
            }
            idle.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> jobs;
    std::vector<std::string> failures;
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
    TheWriter().Push({Directory(), replay});
}

void ReplayStore::WaitForWrites() {
    for (const std::string& failure : TheWriter().Wait()) Log::Warning(failure);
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
    if (!best && fs::symlink_status(path, code).type() != fs::file_type::not_found)
        Log::Warning("Replays: the best attempt of level " + std::to_string(level) + " cannot be played: " + error);
    return best;
}

bool ReplayStore::IsBetter(const Replay& a, const Replay& b) {
    if (Rank(a) != Rank(b)) return Rank(a) > Rank(b);
    return a.score > b.score;
}
