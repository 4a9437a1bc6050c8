/*
 * Checks how text is cut into words and into lines; each case's pieces are copied into strings and
 * compared as a whole list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Words.h"

// Runs of separators give no empty words, and vertical tab and form feed separate too.
TEST(Words, AreWhatLiesBetweenSpacesTabsAndLineEnds) {
    struct Case {
        std::string text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"", {}},
        {" \t\r\n", {}},
        {"one", {"one"}},
        {"  tap 3\t4 ", {"tap", "3", "4"}},
        {"logo\t2\t806\r\n", {"logo", "2", "806"}},
        {"a\n\nb\vc\fd", {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words;
        for (std::string_view word : Words(c.text)) words.emplace_back(word);
        EXPECT_EQ(words, c.words) << "\"" << c.text << "\"";
    }
}

// Only \n splits, so a \r stays in its line. A final \n opens no further line: "one\n" is one
// line, "\n" one empty line.
TEST(Lines, AreSplitAtLineEndsWithEmptyOnesKept) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"a\n\nb", {"a", "", "b"}},
        {"x\ty\r\n z \n\n", {"x\ty\r", " z ", ""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        for (std::string_view line : Lines(c.text)) lines.emplace_back(line);
        EXPECT_EQ(lines, c.lines) << "\"" << c.text << "\"";
    }
}
