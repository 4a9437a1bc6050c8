#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Words.h"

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
