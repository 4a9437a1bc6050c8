/*
 * Checks the path from English source text to the text shown. PluralRule and PoFile are tried
 * alone on strings in memory, then together through Catalogue, which parses PO text, picks a form
 * for a count and falls back to English where it has no usable translation. The language in use is
 * state shared by the tests, so those that switch it go back to "en" before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Catalogue.h"
#include "engine/core/PluralRule.h"
#include "engine/core/PoFile.h"
#include "engine/core/Utf8.h"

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
    // Both arguments go to each row: {0} is "9" and {1} is "12". There is no third argument, so
    // "{2}" stays as written, like braces with no number or no closing brace.
    for (const Case& c : cases) EXPECT_EQ(Catalogue::Format(c.text, {"9", "12"}), c.expected) << c.text;
}

TEST(CatalogueTest, EnglishIsTheSourceText) {
    EXPECT_EQ(Catalogue::Text("PLAY"), "PLAY");
    EXPECT_EQ(Catalogue::Text("{0} MOVE", "{0} MOVES", 1), "{0} MOVE");
    // Zero takes the plural in English; the singular is for a count of exactly 1.
    EXPECT_EQ(Catalogue::Text("{0} MOVE", "{0} MOVES", 0), "{0} MOVES");
}

TEST(CatalogueTest, PluralExpressionsPickTheFormsOfEachLanguage) {
    // Each pair is a count and the index of the form it must give. In the three-form rule 22 gives
    // 1, but 12 gives 2, because 12 % 100 is neither below 10 nor at least 20; 111 ends in 1 yet
    // gives 2, because 111 % 100 is 11. In the last row n-1 is -1 for 0 and 8 for 9, which clamp
    // to 0 and 1.
    struct Case {
        const char* header;
        std::vector<std::pair<long, int>> formFor;
    } cases[] = {
        {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}, {100, 1}}},
        {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, 0}, {21, 0}, {11, 2}, {2, 1}, {4, 1}, {12, 2}, {14, 2}, {22, 1}, {5, 2}, {0, 2}, {111, 2}, {101, 0}}},
        {"nplurals=2; plural=!(n==1);", {{1, 0}, {3, 1}}},
        {"nplurals=2; plural=n-1;", {{0, 0}, {1, 0}, {9, 1}}},  // out of range: clamped
    };
    for (const Case& c : cases) {
        std::string error;
        auto rule = PluralRule::Parse(c.header, error);
        ASSERT_TRUE(rule) << c.header << ": " << error;
        for (auto [n, form] : c.formFor) EXPECT_EQ(rule->FormFor(n), form) << c.header << " n=" << n;
    }
}

TEST(CatalogueTest, BrokenPluralExpressionsAreRefused) {
    // In order: no plural, no nplurals, zero forms, an unclosed parenthesis, a "?" without its
    // ":", an unknown character, and a variable other than n.
    for (const char* header : {"nplurals=2;", "plural=(n != 1);", "nplurals=0; plural=0;", "nplurals=2; plural=(n != 1;",
                               "nplurals=2; plural=n ? 1;", "nplurals=2; plural=n $ 1;", "nplurals=2; plural=x;"}) {
        std::string error;
        EXPECT_FALSE(PluralRule::Parse(header, error)) << header;
        EXPECT_FALSE(error.empty()) << header;
    }
}

TEST(CatalogueTest, PoFilesReadAsTranslatorsToolsWriteThem) {
    // In a raw string the \n and \" stay as backslash sequences, so the parser has to decode them.
    const char* text = R"(# a translator's comment
msgid ""
msgstr ""
"Language: de\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

#: scenes/HomeSceneLayout.cpp:76
msgid "PLAY"
msgstr "SPIELEN"

msgid "Say \"hi\"\n"
"twice"
msgstr "Sag \"hallo\"\nzweimal"

msgid "{0} MOVE"
msgid_plural "{0} MOVES"
msgstr[0] "{0} ZUG"
msgstr[1] "{0} ZÜGE"

#, fuzzy
msgid "LATER"
msgstr "SPÄTER?"
)";
    std::string error;
    PoFile file = PoFile::Parse(text, error);
    ASSERT_EQ(error, "");
    // The header, whose msgid is empty, counts as entry 0, so "PLAY" is 1 and the fuzzy "LATER" is
    // 4.
    ASSERT_EQ(file.entries.size(), 5u);
    EXPECT_EQ(file.Header("Plural-Forms"), "nplurals=2; plural=(n != 1);");
    EXPECT_EQ(file.entries[2].id, "Say \"hi\"\ntwice");
    EXPECT_EQ(file.entries[2].strings[0], "Sag \"hallo\"\nzweimal");
    EXPECT_EQ(file.entries[3].idPlural, "{0} MOVES");
    EXPECT_EQ(file.entries[3].strings, (std::vector<std::string>{"{0} ZUG", "{0} ZÜGE"}));
    EXPECT_TRUE(file.entries[4].fuzzy);

    ASSERT_TRUE(Catalogue::UseText("de", text, error)) << error;
    EXPECT_EQ(Catalogue::Language(), "de");
    EXPECT_EQ(Catalogue::Text("PLAY"), "SPIELEN");
    EXPECT_EQ(Catalogue::Text("{0} MOVE", "{0} MOVES", 1), "{0} ZUG");
    EXPECT_EQ(Catalogue::Text("{0} MOVE", "{0} MOVES", 5), "{0} ZÜGE");
    EXPECT_EQ(Catalogue::Text("LATER"), "LATER");  // fuzzy: not used
    EXPECT_EQ(Catalogue::Text("RETRY"), "RETRY");  // untranslated: English
    // In this text Ü stands only in msgstr[1] of "{0} MOVE", so finding it shows that the later
    // plural forms are collected too.
    EXPECT_NE(Catalogue::Characters().find(U'Ü'), std::u32string::npos);
    Catalogue::Use("en");
    EXPECT_EQ(Catalogue::Text("PLAY"), "PLAY");
}

TEST(CatalogueTest, BrokenPoFilesAreRefusedWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"msgid \"a\"\n", "line 1: msgid without msgstr"},
        {"msgid \"a\"\nmsgstr \"b\n", "line 2: not a quoted string"},
        {"msgstr \"b\"\n", "line 1: \"msgstr\" before msgid"},
        {"msgid \"a\"\nmsgstr \"b\"\n\"c\" x\n", "line 3: not a quoted string"},
        {"\"c\"\n", "line 1: a string that continues nothing"},
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[1] \"b\"\n", "line 3: plural forms out of order"},
        {"msgid \"a\"\nmsgstr \"\\q\"\n", "line 2: not a quoted string"},
    };
    // The line reported is the one at fault, not where reading stopped: a msgid with no msgstr is
    // reported at the msgid. Plural forms must start at index 0, so a lone msgstr[1] is out of
    // order.
    for (const Case& c : cases) {
        std::string error;
        PoFile::Parse(c.text, error);
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(CatalogueTest, TheDeviceLocalePicksAShippedLanguage) {
    struct Case {
        std::vector<std::string> locales;
        const char* language;
    } cases[] = {
        {{"de_AT"}, "de"},          {{"pt-BR"}, "pt_BR"},     {{"pt_PT"}, "pt_BR"},
        {{"ja"}, "ja"},             {{"fr-CA", "en"}, "fr"},  {{"ko", "ru_RU"}, "ru"},
        {{"zh_CN", "ko"}, "en"},    {{}, "en"},               {{"EN-gb"}, "en"},
        {{"es_MX"}, "es"},          {{"it"}, "it"},
    };
    // Locales are tried in order: "ko" has no catalogue, so {"ko", "ru_RU"} gives "ru". The region
    // may differ, as "pt_PT" gives "pt_BR", and when nothing matches the answer is "en".
    for (const Case& c : cases) EXPECT_EQ(Catalogue::Pick(c.locales), c.language) << ::testing::PrintToString(c.locales);
}

TEST(CatalogueTest, ThePseudoLanguageIsLongerAndAccentedWithItsPlaceholders) {
    ASSERT_TRUE(Catalogue::Use(Catalogue::PSEUDO));
    for (const char* english : {"PLAY", "Give Chainlings a rating in the store!", "LEVELS {0}-{1}"}) {
        std::string pseudo = Catalogue::Format(Catalogue::Text(english), {"10", "24"});
        // Lengths are compared in decoded characters, because an accented letter takes several
        // bytes in UTF-8 and would make the text look longer than it is.
        std::u32string decoded = Utf8::Decode(pseudo), source = Utf8::Decode(Catalogue::Format(english, {"10", "24"}));
        EXPECT_GE(double(decoded.size()), 1.4 * double(source.size())) << pseudo;
        EXPECT_EQ(pseudo.find('?'), std::string::npos);
        EXPECT_NE(pseudo, english);
    }
    EXPECT_EQ(Catalogue::Format(Catalogue::Text("LEVELS {0}-{1}"), {"1", "24"}).find("{"), std::string::npos);
    // The plural is chosen before the text is accented, so a count of 2 gives the pseudo form of
    // the plural source.
    EXPECT_EQ(Catalogue::Text("{0} MOVE", "{0} MOVES", 2), Catalogue::Pseudo("{0} MOVES"));
    Catalogue::Use("en");
}

TEST(CatalogueTest, AnUnknownOrMissingLanguageLeavesEnglish) {
    EXPECT_FALSE(Catalogue::Use("xx"));
    EXPECT_EQ(Catalogue::Language(), "en");
    std::string error;
    // The doubled backslash leaves \n as a PO escape. The entry itself is well formed; the refusal
    // comes from the plural expression "n?", and the error has to name that header.
    EXPECT_FALSE(Catalogue::UseText("de", "msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=n?;\\n\"\n", error));
    EXPECT_NE(error.find("Plural-Forms"), std::string::npos);
}
