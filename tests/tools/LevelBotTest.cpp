#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CurveChart.h"
#include "LevelReport.h"
#include "LevelSweep.h"
#include "engine/core/Resources.h"
#include "support/EngineTest.h"

namespace {
BotPlayer::Attempt Attempt(bool won, int stars, int score, int left) {
    BotPlayer::Attempt a;
    a.ended = true;
    a.won = won;
    a.stars = stars;
    a.score = score;
    a.leftAtEnd = left;
    a.frames = 1000;
    return a;
}

std::string Csv(const std::vector<LevelRow>& rows) {
    std::ostringstream out;
    LevelReport::WriteCsv(out, rows);
    return out.str();
}

TEST(LevelReportTest, GathersRatesAndPercentilesAndReadsBackWhatItWrote) {
    LevelReport report;
    // Ten attempts: four losses, then wins saving 0, 1, 2, 3 and 3 stars.
    for (int score : {100, 200, 300, 400}) report.Add(5, "greedy", Attempt(false, 0, score, 0));
    report.Add(5, "greedy", Attempt(true, 0, 500, 2));
    report.Add(5, "greedy", Attempt(true, 1, 600, 4));
    report.Add(5, "greedy", Attempt(true, 2, 700, 6));
    report.Add(5, "greedy", Attempt(true, 3, 800, 8));
    report.Add(5, "greedy", Attempt(true, 3, 900, 10));
    BotPlayer::Attempt warned = Attempt(true, 3, 1000, 12);
    warned.warnings = 2;
    warned.errors = 1;
    warned.firstWarning = "Level 5, \"odd\" map";
    report.Add(5, "greedy", warned);

    const auto rows = report.Rows();
    ASSERT_EQ(rows.size(), 1u);
    const LevelRow& r = rows[0];
    EXPECT_EQ(r.attempts, 10);
    EXPECT_DOUBLE_EQ(r.winRate, 0.6);
    EXPECT_DOUBLE_EQ(r.star1Rate, 0.1);
    EXPECT_DOUBLE_EQ(r.star2Rate, 0.1);
    EXPECT_DOUBLE_EQ(r.star3Rate, 0.3);
    EXPECT_DOUBLE_EQ(r.meanLeftOnWin, 7);
    EXPECT_EQ(r.scoreP10, 100);
    EXPECT_EQ(r.scoreP50, 500);
    EXPECT_EQ(r.scoreP90, 900);
    EXPECT_EQ(r.winScoreP25, 600);
    EXPECT_EQ(r.winScoreP50, 700);
    EXPECT_EQ(r.winScoreP90, 1000);
    EXPECT_EQ(r.warnings, 2);
    EXPECT_EQ(r.errors, 1);

    std::istringstream in(Csv(rows));
    std::vector<std::string> problems;
    const auto back = LevelReport::ReadCsv(in, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(Csv(back), Csv(rows));
    EXPECT_EQ(back.at(0).firstWarning, "Level 5, \"odd\" map");
}

TEST(CurveChartTest, ReadsBandsAndNamesTheLinesItCannot) {
    std::istringstream in("# level\tmin\tmax\tnote\n1\t80\t100\tfirst steps\n\n2\t70\t90\r\n3\t90\t80\n4\tx\n5\t10\t101\n");
    std::vector<std::string> problems;
    const auto bands = CurveChart::ReadBands(in, problems);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands.at(1).min, 80);
    EXPECT_EQ(bands.at(2).max, 90);
    EXPECT_EQ(problems.size(), 3u) << "min above max, no numbers, above 100";
}

// The human-like player mostly takes the best chain, often one nearly as good, hardly ever a
// much worse one; its pace on time levels is its own for each attempt, unless one is given.
TEST(HumanLikePlayerTest, PicksGoodChainsWithNoiseAtAPaceOfItsOwn) {
    Random::Stream stream(21);
    const std::vector<double> values = {50, 45, 40, 10};  // weights 1, e^-1, e^-2, e^-8 at 5
    std::vector<int> picks(values.size());
    for (int i = 0; i < 4000; ++i) ++picks[BotPlayer::SoftmaxPick(values, 5, stream)];
    const double total = 1 + std::exp(-1.0) + std::exp(-2.0) + std::exp(-8.0);
    EXPECT_NEAR(picks[0] / 4000.0, 1 / total, 0.03);
    EXPECT_NEAR(picks[1] / 4000.0, std::exp(-1.0) / total, 0.03);
    EXPECT_NEAR(picks[2] / 4000.0, std::exp(-2.0) / total, 0.03);
    EXPECT_LT(picks[3], 10);
    EXPECT_EQ(BotPlayer::SoftmaxPick({7}, 5, stream), 0u);

    float slowest = 0, fastest = 10;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const float pace = BotPlayer(BotPlayer::Policy::Human, std::nullopt, seed).Pace();
        EXPECT_EQ(pace, BotPlayer(BotPlayer::Policy::Human, std::nullopt, seed).Pace()) << "the seed decides it";
        slowest = std::max(slowest, pace);
        fastest = std::min(fastest, pace);
    }
    EXPECT_GE(fastest, BotPlayer::HUMAN_PACE_MIN);
    EXPECT_LE(slowest, BotPlayer::HUMAN_PACE_MAX);
    EXPECT_GT(slowest - fastest, 1.6f) << "spread over the range";
    EXPECT_EQ(BotPlayer(BotPlayer::Policy::Human, 3.0f, 1).Pace(), 3.0f);
    EXPECT_EQ(BotPlayer(BotPlayer::Policy::Greedy, std::nullopt, 1).Pace(), BotPlayer::DEFAULT_THINK_SECONDS);
}

class LevelSweepTest : public EngineTest {};

// The workers split the attempts between them, but each attempt is the same game whoever plays it.
TEST_F(LevelSweepTest, AnyNumberOfWorkersMeasuresTheSame) {
    Resources::UseDataDir(CHAINLINGS_DATA_DIR);
    LevelSweep::Settings settings;
    settings.levels = {1, 7};  // a moves level and a time level
    settings.policies = {BotPlayer::Policy::Greedy, BotPlayer::Policy::Random, BotPlayer::Policy::Human};
    settings.attempts = 3;
    settings.assets = CHAINLINGS_ASSET_DIR;
    std::vector<std::string> csv;
    for (int jobs : {1, 3}) {
        settings.jobs = jobs;
        LevelReport report;
        LevelSweep::Totals totals;
        std::string error;
        ASSERT_TRUE(LevelSweep::Run(settings, report, totals, error)) << error;
        EXPECT_EQ(totals.attempts, 18);
        csv.push_back(Csv(report.Rows()));
    }
    EXPECT_EQ(csv[0], csv[1]);
    std::istringstream in(csv[0]);
    std::vector<std::string> problems;
    for (const LevelRow& row : LevelReport::ReadCsv(in, problems)) {
        EXPECT_EQ(row.attempts, 3);
        EXPECT_EQ(row.errors, 0) << "every attempt ended: level " << row.level << " " << row.policy;
        EXPECT_EQ(row.limitType, row.level == 7 ? 1 : 0);
    }
}

// Before each chain it draws, the bot asks the chain search what the kill will leave; once the
// game has killed it, before anything falls, every cell and the points must be as foreseen (an
// error in the attempt otherwise). Levels with ice, minerals, eggs, water and the clock.
TEST_F(LevelSweepTest, EveryChainTheBotPlaysKillsAsTheSearchForesaw) {
    Resources::UseDataDir(CHAINLINGS_DATA_DIR);
    LevelSweep::Settings settings;
    settings.levels = {5, 12, 24, 44, 60, 87, 95, 115};
    settings.policies = {BotPlayer::Policy::Greedy, BotPlayer::Policy::Random, BotPlayer::Policy::Human};
    settings.attempts = 2;
    settings.jobs = 4;
    settings.assets = CHAINLINGS_ASSET_DIR;
    LevelReport report;
    LevelSweep::Totals totals;
    std::string error;
    ASSERT_TRUE(LevelSweep::Run(settings, report, totals, error)) << error;
    for (const LevelRow& row : report.Rows())
        EXPECT_EQ(row.errors, 0) << "level " << row.level << " " << row.policy << ": " << row.firstWarning;
}
}
