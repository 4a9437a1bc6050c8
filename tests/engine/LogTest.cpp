#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {
class LogTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Log::Clear();
    }
    void TearDown() override {
        Log::Clear();
        Log::SetEchoToStderr(true);
    }
};

struct LongLine {
    const char* name;
    std::string text;
    std::string kept;  // what the log keeps of it
};

class LogLineTest : public LogTest, public testing::WithParamInterface<LongLine> {};

// A line is cut at a fixed length, between characters, and says how much was left out.
TEST_P(LogLineTest, IsCutAtAFixedLength) {
    Log::Warning(GetParam().text);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines().back().text, GetParam().kept);
}

const std::string full(Log::MAX_LINE_BYTES, 'x');

INSTANTIATE_TEST_SUITE_P(
    Lines, LogLineTest,
    testing::Values(LongLine{"Short", "a line", "a line"},
                    LongLine{"JustFits", full, full},
                    LongLine{"HundredMegabytes", std::string(100 << 20, 'x'),
                             full + "... (" + std::to_string((100 << 20) - Log::MAX_LINE_BYTES) + " more bytes)"},
                    LongLine{"ACharacterAcrossTheCut", full.substr(1) + "\xc3\xa9" + "tail",
                             full.substr(1) + "... (6 more bytes)"}),
    [](const auto& param) { return std::string(param.param.name); });

// The log in memory keeps the last lines, not every line of the run; what is new is still new.
TEST_F(LogTest, KeepsABoundedTail) {
    Log::Info("first");
    Log::TakeNew();
    const std::size_t total = 5 * Log::MAX_LINES + 7;
    for (std::size_t i = 0; i < total; ++i) Log::Info("line " + std::to_string(i));
    EXPECT_LE(Log::Lines().size(), 2 * Log::MAX_LINES);
    EXPECT_GE(Log::Lines().size(), Log::MAX_LINES);
    EXPECT_EQ(Log::Lines().back().text, "line " + std::to_string(total - 1));
    EXPECT_FALSE(Log::Contains("first"));
    auto fresh = Log::TakeNew();
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(fresh.back(), "line " + std::to_string(total - 1));
    EXPECT_EQ(fresh.size(), Log::Lines().size());
    EXPECT_TRUE(Log::TakeNew().empty());
}
}  // namespace
