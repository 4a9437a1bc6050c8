#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CurveChart.h"
#include "LevelReport.h"

namespace {
const std::string RESULTS = std::string(CHAINLINGS_TEST_DIR) + "/../tools/bot/results/";

CurveChart::Bands CommittedBands() {
    std::ifstream in(std::string(CHAINLINGS_ASSET_DIR) + "/LevelCurve.txt");
    std::vector<std::string> problems;
    auto bands = CurveChart::ReadBands(in, problems);
    EXPECT_TRUE(problems.empty());
    return bands;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

LevelRow Row(int level, double win, double threeStars = 0) {
    LevelRow row;
    row.level = level;
    row.policy = CurveChart::PLANNED_POLICY;
    row.attempts = 200;
    row.winRate = win;
    row.star3Rate = threeStars;
    return row;
}

// What assets/LEVELS.md says of the curve holds on the committed measurement.
TEST(LevelCurveClaimsTest, TheCommittedMeasurementKeepsTheCurvesClaims) {
    std::ifstream in(RESULTS + "LevelMeasure.csv");
    ASSERT_TRUE(in);
    std::vector<std::string> problems;
    const auto rows = LevelReport::ReadCsv(in, problems);
    ASSERT_TRUE(problems.empty()) << Lines(problems);
    EXPECT_EQ(CurveChart::BrokenClaims(rows, CommittedBands()), std::vector<std::string>{});
}

// On every time level a player at 3 s a chain wins at least half of what one at 2 s wins, and the
// first two time levels stay in their band at 3 s.
TEST(LevelCurveClaimsTest, EveryTimeLevelSuitsAnUnhurriedPlayer) {
    std::ifstream in(RESULTS + "TimeLevelPaces.csv");
    ASSERT_TRUE(in);
    std::map<int, std::map<std::string, double>> rates;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string level, pace, attempts, rate;
        std::getline(fields, level, ',');
        std::getline(fields, pace, ',');
        std::getline(fields, attempts, ',');
        std::getline(fields, rate, ',');
        rates[std::stoi(level)][pace] = std::stod(rate) * 100;
    }
    ASSERT_GE(rates.size(), 2u);
    const auto bands = CommittedBands();
    int first = 0;
    for (const auto& [level, byPace] : rates) {
        ASSERT_EQ(byPace.size(), 5u) << "level " << level;
        EXPECT_GE(byPace.at("3"), byPace.at("2") / 2) << "level " << level;
        if (first++ < 2) {
            EXPECT_GE(byPace.at("3"), bands.at(level).min) << "level " << level;
            EXPECT_LE(byPace.at("3"), bands.at(level).max) << "level " << level;
        }
    }
}

// A curve that no longer ends its chapter on the hardest level, a breather harder than a
// neighbour, a level off its band and too many three-star wins are each named.
TEST(LevelCurveClaimsTest, NamesEachClaimThatStopsHolding) {
    CurveChart::Bands bands;
    for (int level = 1; level <= 24; ++level) bands[level] = {0, 100, "a level"};
    bands[5].note = "breather: ice";
    bands[24].note = "chapter end: all";
    bands[10] = {60, 90, "a level"};
    std::vector<LevelRow> rows;
    for (int level = 1; level <= 24; ++level) rows.push_back(Row(level, 0.9 - 0.02 * level));
    rows[4].winRate = 0.85;  // the breather, above level 4 (0.82) and level 6 (0.78)
    EXPECT_EQ(CurveChart::BrokenClaims(rows, bands), std::vector<std::string>{});

    rows[4].winRate = 0.7;  // the breather, below levels 4 (0.82) and 6 (0.78)
    rows[9].winRate = 0.4;  // level 10, under its band and harder than the chapter's end (0.42)
    rows[2].star3Rate = 0.3;  // level 3: a third of its wins
    const auto broken = CurveChart::BrokenClaims(rows, bands);
    ASSERT_EQ(broken.size(), 5u) << Lines(broken);
    EXPECT_NE(broken[0].find("does not end on its hardest level: level 10"), std::string::npos) << broken[0];
    EXPECT_NE(broken[1].find("level 10 (40.0 %) is outside its band"), std::string::npos) << broken[1];
    EXPECT_NE(broken[2].find("the breather level 5 (70.0 %) is not easier than level 4"), std::string::npos) << broken[2];
    EXPECT_NE(broken[3].find("the breather level 5 (70.0 %) is not easier than level 6"), std::string::npos) << broken[3];
    EXPECT_NE(broken[4].find("level 3: three stars"), std::string::npos) << broken[4];
}
}  // namespace
