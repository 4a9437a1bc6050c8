// The level bot: plays seeded attempts of levels headless with the real game and writes one CSV
// row per level and policy, draws the level curve, and checks a sample against a committed
// measurement. With --script it is the game's console with one more command, `botplay`.

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BotCommand.h"
#include "CurveChart.h"
#include "LevelReport.h"
#include "LevelSweep.h"
#include "engine/app/App.h"
#include "engine/app/LaunchOptions.h"
#include "engine/core/Resources.h"
#include "progress/ReplayStore.h"
#include "scenes/GameSetup.h"

namespace {
// Bounds what --levels accepts, how far LevelsWithMaps looks and the range handed to the SVG
// chart. The usage text and the --levels error spell out 120 by hand, so they have to change along
// with it.
constexpr int LAST_LEVEL = 120;

const char* USAGE =
    "usage: chainlings_bot [--levels 1-120] [--attempts N] [--policy greedy,random,human] [--jobs N] [--think SECONDS]\n"
    "                      [--temperature T] [--seed N] [--assets DIR] [--csv OUT.csv] [--curve LevelCurve.txt]\n"
    "                      [--svg OUT.svg] [--summary OUT.md]\n"
    "                      [--check COMMITTED.csv]\n"
    "       chainlings_bot --chart-from MEASURED.csv --curve LevelCurve.txt [--svg OUT.svg] [--summary OUT.md]\n"
    "       chainlings_bot --headless --script FILE [game flags]   (the console, with `botplay`)\n";

// What the command line asks for. An empty path means that output or step was not requested, and
// levelsGiven tells main whether to look for the maps itself.
struct Flags {
    LevelSweep::Settings sweep;
    bool levelsGiven = false;
    std::string csv, curve, svg, summary, chartFrom, check;
};

// Turns a list such as "5,1-3,2" into 1, 2, 3, 5: the set sorts the levels and drops repeats.
// `levels` is written only after every part has parsed, so a bad part leaves it as it was.
bool ParseLevels(const std::string& text, std::vector<int>& levels) {
    std::set<int> chosen;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        int first = 0, last = 0;
        char dash = 0;
        std::istringstream range(part);
        if (!(range >> first)) return false;
        // Reading a char fails at the end of the part, which is how a lone "30" is told from a
        // range and becomes 30 to 30. With "3x" the char read is 'x', and the part is refused.
        if (range >> dash) {
            if (dash != '-' || !(range >> last)) return false;
        } else {
            last = first;
        }
        // Refuses level 0, backward ranges such as 9-3 and anything past the last level before the
        // loop runs, so a huge upper number never fills the set.
        if (first < 1 || last < first || last > LAST_LEVEL) return false;
        for (int level = first; level <= last; ++level) chosen.insert(level);
    }
    levels.assign(chosen.begin(), chosen.end());
    return !levels.empty();
}

// Replaces the defaults ParseFlags put in the list, keeping the order given and any repeats. On an
// unknown name the list is left partly filled, so the caller must stop on false.
bool ParsePolicies(const std::string& text, std::vector<BotPlayer::Policy>& policies) {
    policies.clear();
    std::istringstream in(text);
    std::string name;
    while (std::getline(in, name, ',')) {
        BotPlayer::Policy policy;
        if (!BotPlayer::ParsePolicy(name, policy)) return false;
        policies.push_back(policy);
    }
    return !policies.empty();
}

// Every flag takes exactly one value, so the loop consumes arguments in pairs and stops at the
// first error. `error` must be empty on entry, because it is also the sign of failure inside the
// loop.
bool ParseFlags(const std::vector<std::string>& args, Flags& flags, std::string& error) {
    flags.sweep.policies = {BotPlayer::Policy::Greedy, BotPlayer::Policy::Human, BotPlayer::Policy::Random};
    // sysconf gives -1 when it can't tell the number of processors; max turns that into one
    // worker.
    flags.sweep.jobs = std::max(1, int(sysconf(_SC_NPROCESSORS_ONLN)));
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        try {
            if (flag == "--levels") {
                flags.levelsGiven = true;
                if (!ParseLevels(value, flags.sweep.levels)) error = "--levels takes ranges of 1 to 120 like 1-24,30";
            } else if (flag == "--attempts") {
                flags.sweep.attempts = std::stoi(value);
                if (flags.sweep.attempts < 1) error = "--attempts takes a positive number";
            } else if (flag == "--policy") {
                if (!ParsePolicies(value, flags.sweep.policies)) error = "--policy takes a list of greedy, random and human";
            } else if (flag == "--jobs") {
                flags.sweep.jobs = std::stoi(value);
                if (flags.sweep.jobs < 1) error = "--jobs takes a positive number";
            } else if (flag == "--think") {
                flags.sweep.thinkSeconds = std::stof(value);
                // Written as a negated comparison so that "nan", which stof accepts, is refused
                // too: every comparison with NaN is false. The temperature test below works the
                // same way.
                if (!(*flags.sweep.thinkSeconds >= 0)) error = "--think takes seconds, 0 or more";
            } else if (flag == "--temperature") {
                // Goes straight into BotPlayer's static member, not into the sweep's settings, so
                // it is set for the whole process as soon as the flag is read.
                BotPlayer::humanTemperature = std::stod(value);
                if (!(BotPlayer::humanTemperature > 0)) error = "--temperature takes a number above 0";
            } else if (flag == "--seed") {
                flags.sweep.seed = std::uint32_t(std::stoul(value));
            } else if (flag == "--assets") {
                flags.sweep.assets = value;
            } else if (flag == "--csv") {
                flags.csv = value;
            } else if (flag == "--curve") {
                flags.curve = value;
            } else if (flag == "--svg") {
                flags.svg = value;
            } else if (flag == "--summary") {
                flags.summary = value;
            } else if (flag == "--chart-from") {
                flags.chartFrom = value;
            } else if (flag == "--check") {
                flags.check = value;
            } else {
                error = "unknown flag " + flag;
            }
        } catch (const std::exception&) {
            // The std::sto* functions throw both for text that is no number and for one out of
            // range, so a number too large for its type gets this message as well.
            error = flag + " takes a number, not " + value;
        }
        if (!error.empty()) return false;
    }
    return true;
}

// `ok` is false when the file can't be opened or when any problem was reported in it. In the
// second case the rows that were read still come back, so callers have to test `ok` and not
// whether the result is empty.
std::vector<LevelRow> ReadRows(const std::string& path, bool& ok) {
    std::ifstream in(path);
    ok = bool(in);
    if (!ok) {
        std::cerr << "chainlings_bot: cannot read " << path << "\n";
        return {};
    }
    std::vector<std::string> problems;
    auto rows = LevelReport::ReadCsv(in, problems);
    for (const auto& p : problems) std::cerr << "chainlings_bot: " << path << ": " << p << "\n";
    ok = problems.empty();
    return rows;
}

// An unreadable curve file stops the drawing, but problems inside it are only printed. Without
// --curve the bands stay as constructed. A failed SVG does not keep the summary from being
// written.
bool DrawChart(const std::vector<LevelRow>& rows, const Flags& flags) {
    CurveChart::Bands bands;
    if (!flags.curve.empty()) {
        std::ifstream in(flags.curve);
        if (!in) {
            std::cerr << "chainlings_bot: cannot read the curve " << flags.curve << "\n";
            return false;
        }
        std::vector<std::string> problems;
        bands = CurveChart::ReadBands(in, problems);
        for (const auto& p : problems) std::cerr << "chainlings_bot: " << flags.curve << ": " << p << "\n";
    }
    bool ok = true;
    if (!flags.svg.empty()) {
        std::ofstream out(flags.svg);
        CurveChart::WriteSvg(out, rows, bands, LAST_LEVEL);
        // A stream that failed to open ignores the writes and stays failed, so this one test after
        // writing also covers a path that can't be created.
        if (!out) std::cerr << "chainlings_bot: cannot write " << flags.svg << "\n";
        ok = ok && out;
    }
    if (!flags.summary.empty()) {
        std::ofstream out(flags.summary);
        CurveChart::WriteSummary(out, rows, bands);
        if (!out) std::cerr << "chainlings_bot: cannot write " << flags.summary << "\n";
        ok = ok && out;
    }
    return ok;
}

// A sample stays within three standard errors of the committed win rate, and five points, and
// logs no error (a chain search that foresaw another kill than the game's is one).
bool CheckAgainst(const std::vector<LevelRow>& sample, const std::string& path) {
    bool ok = false;
    auto committed = ReadRows(path, ok);
    if (!ok) return false;
    // The map points into `committed`, which must stay alive and unchanged while the sample is
    // compared. If a level and policy appear twice, the later row wins.
    std::map<std::pair<int, std::string>, const LevelRow*> byKey;
    for (const LevelRow& row : committed) byKey[{row.level, row.policy}] = &row;
    int outside = 0;
    for (const LevelRow& row : sample) {
        auto found = byKey.find({row.level, row.policy});
        // A row with nothing to compare against counts as a failure, so a newly swept level or
        // policy fails the check until its measurement is committed.
        if (found == byKey.end()) {
            std::cerr << "level " << row.level << " " << row.policy << ": no committed measurement\n";
            ++outside;
            continue;
        }
        if (row.errors > 0) {
            std::cerr << "level " << row.level << " " << row.policy << ": " << row.errors << " errors, the first: " << row.firstWarning << "\n";
            ++outside;
            continue;
        }
        const double p = found->second->winRate;
        // At p = 0.5 with 200 attempts this allows 0.05 + 3 * sqrt(0.25 / 200), about 0.156. At p
        // = 0 or 1 the variance would be zero; the 0.01 floor keeps about 0.071 there.
        const double allowed = 0.05 + 3 * std::sqrt(std::max(p * (1 - p), 0.01) / row.attempts);
        if (std::abs(row.winRate - p) > allowed) {
            std::cerr << "level " << row.level << " " << row.policy << ": win rate " << row.winRate << " in "
                      << row.attempts << " attempts, committed " << p << " (allowed +/- " << allowed << ")\n";
            ++outside;
        }
    }
    // Each row adds at most one to `outside`, as the earlier cases continue, so the unsigned
    // subtraction can't wrap.
    std::cerr << "chainlings_bot: " << sample.size() - std::size_t(outside) << " of " << sample.size()
              << " rows within tolerance of " << path << "\n";
    return outside == 0;
}

// The levels that have a map, when none are named.
std::vector<int> LevelsWithMaps() {
    std::vector<int> levels;
    // Finds maps by loading their text, so the resource root must be set before this is called.
    for (int level = 1; level <= LAST_LEVEL; ++level)
        if (Resources::LoadText("MapData/LevelData-" + std::to_string(level))) levels.push_back(level);
    return levels;
}

int RunConsole(const std::vector<std::string>& args) {
    std::string error;
    auto options = LaunchOptions::Parse(args, error);
    if (!options) {
        std::cerr << "chainlings_bot: " << error << "\n" << USAGE;
        return 2;
    }
    if (!UseGameDataFolder(*options, "chainlings_bot")) return 2;
    RegisterGame(*options);
    RegisterBotCommand();
    const int exitCode = RunApp(*options, STARTUP_SCENE);
    // Waits for replay writes still under way once the app has ended. Failed ones are reported but
    // leave the exit code unchanged.
    if (std::size_t failed = ReplayStore::WaitForWrites())
        std::cerr << "chainlings_bot: " << failed << " replay writes failed\n";
    return exitCode;
}
}

// Exits with 0 on success, 1 when a sweep, file or check fails, and 2 when the arguments or the
// game's data folder can't be used. --script anywhere hands the whole command line to the console,
// and ParseFlags never sees it.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args)
        if (arg == "--script") return RunConsole(args);

    Flags flags;
    std::string error;
    if (!ParseFlags(args, flags, error)) {
        std::cerr << "chainlings_bot: " << error << "\n" << USAGE;
        return 2;
    }
    // Charts an earlier measurement without starting a sweep or touching the game's data, so the
    // sweep flags and --check have no effect here.
    if (!flags.chartFrom.empty()) {
        bool ok = false;
        auto rows = ReadRows(flags.chartFrom, ok);
        if (flags.svg.empty() && flags.summary.empty()) {
            std::cerr << "chainlings_bot: --chart-from needs --svg or --summary\n";
            return 2;
        }
        return ok && DrawChart(rows, flags) ? 0 : 1;
    }

    LaunchOptions options;
    options.assets = flags.sweep.assets;
    if (!UseGameDataFolder(options, "chainlings_bot")) return 2;
    if (flags.sweep.assets) Resources::SetRoot(*flags.sweep.assets);
    // Comes after the data folder and root are set up, since the search for maps reads through
    // Resources.
    if (!flags.levelsGiven) flags.sweep.levels = LevelsWithMaps();

    LevelReport report;
    LevelSweep::Totals totals;
    if (!LevelSweep::Run(flags.sweep, report, totals, error)) {
        std::cerr << "chainlings_bot: " << error << "\n";
        return 1;
    }
    const auto rows = report.Rows();
    // Rows go to standard output while all messages go to standard error, so the CSV can be piped
    // on.
    if (flags.csv.empty()) {
        LevelReport::WriteCsv(std::cout, rows);
    } else {
        std::ofstream out(flags.csv);
        LevelReport::WriteCsv(out, rows);
        if (!out) {
            std::cerr << "chainlings_bot: cannot write " << flags.csv << "\n";
            return 1;
        }
    }
    // Keeps the rates below from dividing by zero. They use processor time, not wall clock: 24000
    // attempts over 400 s of it are 60 per core, however many workers shared them.
    const double cpu = std::max(totals.cpuSeconds, 1e-9);
    std::cerr << "chainlings_bot: " << totals.attempts << " attempts, " << totals.frames << " frames in "
              << totals.seconds << " s on " << flags.sweep.jobs << " workers (" << totals.cpuSeconds
              << " s of processor time): " << double(totals.attempts) / cpu << " attempts/s/core, "
              << double(totals.frames) / cpu << " frames/s/core\n";
    bool ok = true;
    // The call stands left of `ok`, here and in the next line, so the check still runs after a
    // chart has failed.
    if (!flags.svg.empty() || !flags.summary.empty()) ok = DrawChart(rows, flags) && ok;
    if (!flags.check.empty()) ok = CheckAgainst(rows, flags.check) && ok;
    return ok ? 0 : 1;
}
