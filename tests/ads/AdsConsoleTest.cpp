#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {
// Runs the game headless from its start-up scene; the console's answers, one per line.
std::vector<nlohmann::json> RunGame(const std::string& script) {
    std::string dir = (std::filesystem::temp_directory_path() / "chainlings-ads-XXXXXX").string();
    if (!mkdtemp(dir.data())) return {};
    std::string command = std::string(CHAINLINGS_EXECUTABLE) + " --headless --data-dir '" + dir +
                          "' --script - 2>/dev/null <<'END'\n" + script + "END\n";
    std::vector<nlohmann::json> answers;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return answers;
    std::string line;
    for (int c; (c = std::fgetc(out)) != EOF;) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        answers.push_back(nlohmann::json::parse(line));
        line.clear();
    }
    pclose(out);
    std::filesystem::remove_all(dir);
    return answers;
}

TEST(AdsConsole, TheStartUpSceneBringsTheAdsUp) {
    auto answers = RunGame("ads\nframes 1\nads\nframes 59\nads\nfind ThirdPartyLibs\n");
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(answers[0], (nlohmann::json{{"banner", "none"}, {"interstitial", "none"}, {"counter", 0}, {"timeScale", 1}}))
        << "the component starts with the first frame";
    EXPECT_EQ(answers[2], (nlohmann::json{{"banner", "hidden"}, {"interstitial", "loading"}, {"counter", 0}, {"timeScale", 1}}));
    EXPECT_EQ(answers[3]["frame"], 60);
    EXPECT_EQ(answers[4], (nlohmann::json{{"banner", "shown"}, {"interstitial", "loaded"}, {"counter", 0}, {"timeScale", 1}}));
    EXPECT_EQ(answers[5]["visible"], true);
}
}
