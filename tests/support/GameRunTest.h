#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// Runs the real executable headless on a console script, as a bot or a test harness would. Each
// test has a fresh folder, and the run's data directory (where PlayerPrefs.txt lives) is its
// "data" subfolder unless the test points dataDirectory elsewhere.
class GameRunTest : public testing::Test {
public:
    struct Outcome {
        int exitCode = -1;
        std::vector<nlohmann::json> answers;  // one per answered line
        std::string errors;  // standard error: the log
    };

protected:
    void SetUp() override;
    void TearDown() override;

    // The executable with `--data-dir` and these arguments, standard input from a file if given.
    Outcome Launch(const std::string& arguments, const std::string& stdinFile = "");
    // `--headless --script` on these lines, with extra arguments (e.g. "--scene GameScene").
    Outcome Script(const std::string& lines, const std::string& arguments = "", bool viaStdin = false);
    Outcome Script(const std::vector<std::string>& lines, const std::string& arguments = "");

    // A file of the data directory, empty when missing.
    std::string ReadData(const std::string& name) const;
    static std::string Quoted(const std::string& text);
    static std::string ReadFile(const std::filesystem::path& path);

    std::filesystem::path dir;
    std::filesystem::path dataDirectory;
    std::filesystem::path executable = CHAINLINGS_EXECUTABLE;
};
