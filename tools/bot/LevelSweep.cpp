/*
 * Plays every combination of level, policy and attempt in forked worker processes and collects the
 * results in a LevelReport. Run lists the tasks and forks; each child starts its own headless
 * game, plays its share through PlayAttempt and writes one line per attempt to a file in its own
 * folder. The parent waits for all children, reads those files back and deletes them. The game is
 * driven through static, process-wide calls, so parallel play takes processes, and StartGame has
 * to run before PlayAttempt in each of them.
 */
#include "LevelSweep.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "audio/GameSounds.h"
#include "engine/app/Application.h"
#include "engine/app/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "play/GlobalData.h"
#include "progress/ReplayStore.h"
#include "scenes/GameSceneBoard.h"
#include "scenes/GameSetup.h"

namespace fs = std::filesystem;

namespace {
constexpr int SCREEN_WIDTH = 480;
constexpr int SCREEN_HEIGHT = 800;

struct Task {
    int level;
    BotPlayer::Policy policy;
    int attempt;
};

// A tab or line break in the logged text would be taken for a field or record end when the file is
// read back.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

// One attempt as a line of the worker's result file.
void WriteAttempt(std::ostream& out, const Task& task, const BotPlayer::Attempt& a) {
    // ReadAttempt extracts the fields in this same order; the two must change together.
    out << task.level << '\t' << BotPlayer::PolicyName(task.policy) << '\t' << task.attempt << '\t' << a.ended << '\t'
        << a.won << '\t' << a.stars << '\t' << a.score << '\t' << a.leftAtEnd << '\t' << a.limitType << '\t'
        << a.moves << '\t' << a.rerolls << '\t' << a.frames << '\t' << a.warnings << '\t' << a.errors << '\t'
        << OneLine(a.firstWarning) << '\n';
}

// False if a field before the warning is missing or malformed. The policy is read up to the next
// white space, so its name must not contain any.
bool ReadAttempt(const std::string& line, int& level, std::string& policy, BotPlayer::Attempt& a) {
    std::istringstream in(line);
    int attempt = 0;
    if (!(in >> level >> policy >> attempt >> a.ended >> a.won >> a.stars >> a.score >> a.leftAtEnd >> a.limitType >>
          a.moves >> a.rerolls >> a.frames >> a.warnings >> a.errors))
        return false;
    // The stream stands on the tab after the error count; what follows is the warning, spaces
    // included.
    if (in.get() == '\t') std::getline(in, a.firstWarning);
    return true;
}

void RunWorker(const LevelSweep::Settings& settings, const std::vector<Task>& tasks, int worker, const fs::path& dir) {
    LevelSweep::StartGame(settings.assets, (dir / "data").string());
    std::ofstream out(dir / "attempts.tsv");
    // Workers deal the tasks out in turn: with 3 jobs, worker 1 plays tasks 1, 4, 7 and so on. The
    // step must be at least 1, which Run ensures.
    for (std::size_t i = std::size_t(worker); i < tasks.size(); i += std::size_t(settings.jobs)) {
        const Task& task = tasks[i];
        auto result = LevelSweep::PlayAttempt(task.level, task.policy, settings.thinkSeconds,
                                              LevelSweep::AttemptSeed(settings.seed, task.level, task.attempt));
        WriteAttempt(out, task, result);
    }
    // Hands the results to the system before the wait for the replays.
    out.flush();
    // The attempts' replays are written behind the play; a worker ends when they are on disk.
    if (std::size_t failed = ReplayStore::WaitForWrites())
        std::cerr << "chainlings_bot: worker " << worker << ": " << failed << " replay writes failed in " << (dir / "data").string()
                  << "\n";
}
}

// Unsigned arithmetic wraps around harmlessly. The seed depends on neither policy nor worker, so
// all policies get the same seed for a level and attempt, and the number of jobs does not alter
// it.
std::uint32_t LevelSweep::AttemptSeed(std::uint32_t base, int level, int attempt) {
    return base * 2654435761u + std::uint32_t(level) * 1000003u + std::uint32_t(attempt) * 7919u;
}

// Each worker passes its own data folder, so that parallel games do not write into each other's
// files.
void LevelSweep::StartGame(const std::optional<std::string>& assets, const std::string& dataDir) {
    LaunchOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.assets = assets;
    RegisterGame(options);
    if (assets) Resources::SetRoot(*assets);
    Application::SetHeadless(true);
    Screen::SetSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    Renderer::InstallDrawPhase();
    Log::SetEchoToStderr(false);
}

BotPlayer::Attempt LevelSweep::PlayAttempt(int level, BotPlayer::Policy policy, std::optional<float> thinkSeconds,
                                           std::uint32_t seed) {
    // Drops what an earlier attempt in this process left behind, so that it is not counted for
    // this one.
    Log::Clear();
    GameSounds::TakePlayed();
    // Seeded before the scene loads, so that random draws made while loading are repeatable too.
    Random::InitState(seed);
    GlobalData::SetCurrentLevel(level);
    SceneManager::LoadScene(GAME_SCENE);
    SceneManager::ApplyPendingLoad();
    // The XOR with a non-zero constant gives the bot's own choices a seed that differs from the
    // game's.
    BotPlayer bot(policy, thinkSeconds, seed ^ 0x5bd1e995u);
    return bot.PlayToEnd();
}

// Returns false with a reason in error, though attempts that were read are still in the report.
// The totals are added to, not reset, so they must come in at zero for the final count to match.
bool LevelSweep::Run(const Settings& settings, LevelReport& report, Totals& totals, std::string& error) {
    std::vector<Task> tasks;
    // Attempt by attempt over all levels, so each worker gets a fair share of hard levels.
    for (int attempt = 0; attempt < settings.attempts; ++attempt)
        for (int level : settings.levels)
            for (BotPlayer::Policy policy : settings.policies) tasks.push_back({level, policy, attempt});
    // At most one worker per task and at least one: 8 jobs for 3 tasks become 3.
    const int jobs = std::max(1, std::min<int>(settings.jobs, int(tasks.size())));
    // Workers step through the list by this number, so it must equal the number forked, or tasks
    // would be left out.
    Settings shared = settings;
    shared.jobs = jobs;

    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/chainlings-bot-XXXXXX";
    if (!mkdtemp(pattern)) {
        error = "cannot make a scratch folder in /tmp";
        return false;
    }
    const fs::path scratch = pattern;
    const auto started = std::chrono::steady_clock::now();
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        const fs::path dir = scratch / std::to_string(w);
        fs::create_directories(dir);
        // The child inherits the task list and settings as a copy of memory; only its results need
        // a file to get back.
        pid_t pid = fork();
        if (pid < 0) {
            error = "cannot start worker " + std::to_string(w);
            // Leaves the loop without returning, so that the workers already running are still
            // waited for and their attempts read.
            break;
        }
        if (pid == 0) {
            RunWorker(shared, tasks, w, dir);
            // Ends the child without running the exit handlers and static destructors it inherited
            // from the parent.
            _exit(0);
        }
        workers.push_back(pid);
    }
    bool ok = error.empty();
    // Waits for every worker even after a failure, so the files are complete before they are read.
    // With several failures the last one is reported.
    for (pid_t pid : workers) {
        int status = 0;
        if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ok = false;
            error = "a worker failed (status " + std::to_string(status) + ")";
        }
    }
    totals.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    rusage usage{};
    // Counts only children already waited for, so it must follow the loop above.
    getrusage(RUSAGE_CHILDREN, &usage);
    totals.cpuSeconds = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6 +
                        double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;

    for (int w = 0; w < int(workers.size()); ++w) {
        std::ifstream in(scratch / std::to_string(w) / "attempts.tsv");
        std::string line;
        while (std::getline(in, line)) {
            int level = 0;
            std::string policy;
            BotPlayer::Attempt attempt;
            // A line that cannot be read is skipped and shows up as a shortfall in the count at
            // the end.
            if (!ReadAttempt(line, level, policy, attempt)) continue;
            report.Add(level, policy, attempt);
            ++totals.attempts;
            totals.frames += attempt.frames;
        }
    }
    // With an error code the removal does not throw, and a leftover folder does not fail the
    // sweep.
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    // Checked only when nothing failed earlier, so the first cause is not overwritten.
    if (ok && totals.attempts != long(tasks.size())) {
        ok = false;
        error = "only " + std::to_string(totals.attempts) + " of " + std::to_string(tasks.size()) + " attempts reported";
    }
    return ok;
}
