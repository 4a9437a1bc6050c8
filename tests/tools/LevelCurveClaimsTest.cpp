#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CurveChart.h"

namespace {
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
