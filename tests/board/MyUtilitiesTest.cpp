/*
 * Checks how tab-separated level text becomes rows of integers. The text cases go through
 * ParseText with an expected column count, single cells go through ParseCell, and the last case
 * asks ParseFile for an absent resource. Complaints about line length are read back from the log,
 * which the tests search by message.
 */
#include <climits>
#include <string>
#include <vector>

#include "board/MyUtilities.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"

using Grid = std::vector<std::vector<int>>;

class ParseFileTest : public EngineTest {};

TEST_F(ParseFileTest, EveryLineEndAndBlankLinesGiveTheSameRows) {
    const char* texts[] = {
        "1\t2\n3\t4\n",
        "1\t2\r3\t4",
        "1\t2\r\n3\t4\r\n",
        "\n\n1\t2\r\n\r\n\n3\t4\n\n",
    };
    for (const char* text : texts) {
        EXPECT_EQ(MyUtilities::ParseText(text, 2), (Grid{{1, 2}, {3, 4}})) << text;
    }
    // The log gathers over the whole loop, so this one check covers all four texts.
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(ParseFileTest, LinesOfAnotherLengthAreLoggedAndUsedAsFarAsTheyGo) {
    // The blank line does not count: the short line is the second one.
    Grid grid = MyUtilities::ParseText("1\t2\t3\n\n4\n5\t6\t7\t8\n9\t10\t11\t\n", 3);
    // Cells that a short line lacks become 0, not the -1 of an unreadable cell; cells beyond the
    // third are dropped.
    EXPECT_EQ(grid, (Grid{{1, 2, 3}, {4, 0, 0}, {5, 6, 7}, {9, 10, 11}}));
    EXPECT_FALSE(Log::Contains("Misforned input on line 1"));
    EXPECT_TRUE(Log::Contains("Misforned input on line 2"));
    EXPECT_TRUE(Log::Contains("Misforned input on line 3"));
    EXPECT_TRUE(Log::Contains("Misforned input on line 4"));  // a trailing TAB is one cell too many
}

TEST_F(ParseFileTest, ManyMisformedLinesLogTheFirstFewAndThenTheirCount) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "1\t2\t3\n";
    EXPECT_EQ(MyUtilities::ParseText(text, 2).size(), 100000u);
    EXPECT_TRUE(Log::Contains("Misforned input on line 5"));
    EXPECT_FALSE(Log::Contains("Misforned input on line 6"));
    EXPECT_TRUE(Log::Contains("Misformed lines: 100000 in all, the last 99995 not logged one by one"));
    // Five single messages and one summary: 5 + 99995 = 100000 lines, so a broken file cannot
    // flood the log.
    EXPECT_EQ(Log::Lines().size(), 6u);
}

TEST_F(ParseFileTest, CellsParseAsSignedIntegersOrMinusOne) {
    struct Case {
        const char* cell;
        int value;
    };
    // A real "-1" would look the same as a failed cell. Numbers beyond the int range fail instead
    // of wrapping.
    const Case cases[] = {
        {"12", 12}, {" 7 ", 7}, {"+5", 5}, {"-3", -3}, {"0", 0}, {"-2147483648", INT_MIN},
        {"x", -1}, {"", -1}, {"1.5", -1}, {"4a", -1}, {"+-2", -1}, {"- 2", -1}, {"99999999999", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(MyUtilities::ParseCell(c.cell), c.value) << '"' << c.cell << '"';
    // Two TABs in a row make an empty cell.
    EXPECT_EQ(MyUtilities::ParseText("1\t\t3", 3), (Grid{{1, -1, 3}}));
}

TEST_F(ParseFileTest, MissingResourceGivesNoRows) {
    // Starts as true so that the false below must come from the call.
    bool found = true;
    EXPECT_TRUE(MyUtilities::ParseFile("MapData/NoSuchLevel", 6, &found).empty());
    EXPECT_FALSE(found);
}
