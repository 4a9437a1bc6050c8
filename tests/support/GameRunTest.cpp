/*
 * Launches the executable through the shell and collects its exit code, its answers parsed as JSON
 * and its log. Script writes the console lines to a file, which Launch passes by name or as
 * standard input. Script and output files are overwritten by a second run in the same test, while
 * the data directory carries over.
 */
#include "support/GameRunTest.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

void GameRunTest::SetUp() {
    // The process id and test name keep test processes running side by side out of each other's
    // folders.
    dir = fs::path(testing::TempDir()) / ("chainlings-run-" + std::to_string(getpid()) + "-" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    dataDirectory = dir / "data";
}

void GameRunTest::TearDown() { fs::remove_all(dir); }

std::string GameRunTest::Quoted(const std::string& text) {
    std::string out = "'";
    // A quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
    // opens them again: a'b becomes 'a'\''b'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string GameRunTest::ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string GameRunTest::ReadData(const std::string& name) const { return ReadFile(dataDirectory / name); }

GameRunTest::Outcome GameRunTest::Launch(const std::string& arguments, const std::string& stdinFile) {
    std::string command = Quoted(executable.string()) + " --data-dir " + Quoted(dataDirectory.string()) + " " + arguments +
                          " > " + Quoted((dir / "out.txt").string()) + " 2> " + Quoted((dir / "err.txt").string());
    if (!stdinFile.empty()) command += " < " + Quoted(stdinFile);
    int status = std::system(command.c_str());
    Outcome run;
    // Without a normal exit there is no code to read, and -1 stands for that.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream out(ReadFile(dir / "out.txt"));
    for (std::string line; std::getline(out, line);) {
        // With exceptions off, a bad line gives a discarded value, which fails the test but keeps
        // its place in answers.
        nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(answer.is_discarded()) << "not one line of JSON: " << line;
        run.answers.push_back(answer);
    }
    run.errors = ReadFile(dir / "err.txt");
    return run;
}

GameRunTest::Outcome GameRunTest::Script(const std::string& lines, const std::string& arguments, bool viaStdin) {
    fs::path file = dir / "script.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // launch.
    std::ofstream(file) << lines;
    if (viaStdin) return Launch("--headless --script - " + arguments, file.string());
    return Launch("--headless --script " + Quoted(file.string()) + " " + arguments);
}

GameRunTest::Outcome GameRunTest::Script(const std::vector<std::string>& lines, const std::string& arguments) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return Script(text, arguments);
}
