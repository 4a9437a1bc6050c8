#include <gtest/gtest.h>

#include "engine/core/Catalogue.h"

TEST(CatalogueTest, FormatFillsNumberedPlaceholdersAndLeavesOthers) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Collect all the required in {0} MOVES.", "Collect all the required in 9 MOVES."},
        {"{1} of {0}", "12 of 9"},
        {"{2} stays, {} stays, {x} stays", "{2} stays, {} stays, {x} stays"},
        {"unclosed {0", "unclosed {0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Catalogue::Format(c.text, {"9", "12"}), c.expected) << c.text;
}

TEST(CatalogueTest, EnglishIsTheSourceText) {
    EXPECT_EQ(Catalogue::Text("PLAY"), "PLAY");
    EXPECT_EQ(Catalogue::Text("{0} MOVE", "{0} MOVES", 1), "{0} MOVE");
    EXPECT_EQ(Catalogue::Text("{0} MOVE", "{0} MOVES", 0), "{0} MOVES");
}
