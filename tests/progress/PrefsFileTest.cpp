/*
 * Checks the text format of the preferences file by itself, turning tables into text and text into
 * tables without the store. Records are joined by " ; " and the key, value and type in each by " :
 * ", with backslashes escaping those characters inside keys and values. Damaged records cost only
 * themselves: the rest of the table is still read, and the fault is logged. The tests that look at
 * the log use the fixture, which clears it first.
 */
#include <gtest/gtest.h>

#include "PrefsDirectory.h"
#include "progress/PrefsFile.h"

namespace {
using Level = Log::Level;

class PrefsFileTest : public PrefsDirectory {};

TEST(PrefsFileFormat, ASmallTableHasTheseExactBytes) {
    struct Case {
        PrefsTable table;
        std::string text;
    };
    // Each case is checked in both directions, so the text must be exactly what Write makes and
    // also read back as the same table.
    const Case cases[] = {
        {{}, ""},
        {{{"LevelStar-3", 2}}, "LevelStar-3 : 2 : System.Int32"},
        {{{"LevelStar-3", 2}, {"Rated", true}}, "LevelStar-3 : 2 : System.Int32 ; Rated : True : System.Boolean"},
        {{{"AudioEnable", false}}, "AudioEnable : False : System.Boolean"},
        {{{"n", -17}}, "n : -17 : System.Int32"},
        {{{"a:b;c\\", std::string("x : y;")}}, "a\\:b\\;c\\\\ : x \\: y\\; : System.String"},
        {{{"f", 1.5f}, {"l", std::int64_t(-5000000000)}}, "f : 1.5 : System.Single ; l : -5000000000 : System.Int64"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrefsFile::Write(c.table), c.text);
        EXPECT_EQ(PrefsFile::Read(c.text), c.table) << c.text;
    }
}

// The text \;: becomes \\\;\: because its own backslash is doubled and then each joint gets one.
// Escaping the joints first would double the backslashes just added.
TEST(PrefsFileFormat, EscapingDoublesBackslashesFirst) {
    EXPECT_EQ(PrefsFile::Escape("\\;:"), "\\\\\\;\\:");
    EXPECT_EQ(PrefsFile::Unescape("\\\\\\;\\:"), "\\;:");
}

TEST(PrefsFileFormat, ATrailingLineBreakIsIgnored) {
    PrefsTable expected{{"a", 1}, {"b", std::string("x")}};
    for (const char* ending : {"", "\n", "\r\n"})
        EXPECT_EQ(PrefsFile::Read(std::string("a : 1 : System.Int32 ; b : x : System.String") + ending), expected)
            << "ending of " << std::string(ending).size() << " characters";
}

TEST(PrefsFileFormat, BoolsParseWithoutRegardToCase) {
    const std::pair<const char*, bool> cases[] = {{"True", true}, {"true", true}, {"TRUE", true}, {"False", false}, {"false", false}};
    for (auto [text, value] : cases)
        EXPECT_EQ(PrefsFile::Read(std::string("k : ") + text + " : System.Boolean"), (PrefsTable{{"k", value}})) << text;
}

TEST(PrefsFileFormat, EmptyPiecesAreDropped) {
    // Splitting at " ; " gives four pieces here, of which only the second holds a record.
    EXPECT_EQ(PrefsFile::Read(" ; a : 1 : System.Int32 ;  ; "), (PrefsTable{{"a", 1}}));
}

// The value 2\:3 is held in memory as 2:3 and escaped again on writing, so the record comes back
// out as it was read.
TEST_F(PrefsFileTest, AnUnknownTypeIsAnErrorAndTheKeyIsKeptAsItWas) {
    PrefsTable table = PrefsFile::Read("a : 1 : System.Int32 ; odd : 2\\:3 : System.Decimal");
    EXPECT_TRUE(Logged(Level::Error, "System.Decimal"));
    ASSERT_TRUE(table.contains("odd"));
    EXPECT_EQ(table.at("odd"), PrefsValue(UnknownPrefsValue{"2:3", "System.Decimal"}));
    EXPECT_EQ(PrefsFile::Write(table), "a : 1 : System.Int32 ; odd : 2\\:3 : System.Decimal");
}

// Such a record stays in the table but is left out of the written text. With "extra ;" a following
// record would be cut off at the wrong place, since "extra ; ; c" splits right after "extra".
TEST_F(PrefsFileTest, AnUnknownTypeNameThatWouldRunIntoTheNextRecordIsNotWrittenBack) {
    for (const char* name : {"extra ;", " lead", "trail ", "a:b", "tab\there", "cr\r"}) {
        PrefsTable table = PrefsFile::Read(std::string("a : 1 : System.Int32 ; b : v : ") + name);
        EXPECT_TRUE(table.contains("b")) << name;
        EXPECT_EQ(PrefsFile::Write(table), "a : 1 : System.Int32") << name;
    }
}

TEST_F(PrefsFileTest, ARecordWithMoreThanThreeFieldsUsesTheFirstThree) {
    PrefsTable table = PrefsFile::Read("a : 1 : System.Int32 : extra : more");
    EXPECT_EQ(table, (PrefsTable{{"a", 1}}));
    EXPECT_TRUE(Logged(Level::Warning, "5 fields"));
}

TEST_F(PrefsFileTest, DamagedRecordsAreLoggedAndSkipped) {
    struct Case {
        const char* text;
        PrefsTable table;
        const char* logged;
    };
    // A bad record never displaces a good one: of two good records with the same key the last
    // wins, but when the second cannot be parsed the first stays. 2147483648 is one more than a
    // System.Int32 can hold, so it is refused and not wrapped.
    const Case cases[] = {
        {"a : 1 ; b : 2 : System.Int32", {{"b", 2}}, "2 field(s)"},
        {"lonely", {}, "1 field(s)"},
        {"a : x1 : System.Int32 ; b : 2 : System.Int32", {{"b", 2}}, "\"x1\" is not a System.Int32"},
        {"a : 2147483648 : System.Int32", {}, "is not a System.Int32"},
        {"a : 1.5 : System.Int64", {}, "is not a System.Int64"},
        {"a : yes : System.Boolean", {}, "is not a System.Boolean"},
        {"a : one : System.Single", {}, "is not a System.Single"},
        {"a : 1 : System.Int32 ; a : 2 : System.Int32", {{"a", 2}}, "more than once"},
        {"a : 1 : System.Int32 ; a : bad : System.Int32", {{"a", 1}}, "is not a System.Int32"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a line logged by an earlier one cannot satisfy the check.
        Log::Clear();
        EXPECT_EQ(PrefsFile::Read(c.text), c.table) << c.text;
        EXPECT_TRUE(Logged(Level::Warning, c.logged)) << c.text;
    }
}

// A damaged file of a million records must not write a million log lines.
TEST_F(PrefsFileTest, ManyDamagedRecordsLogTheFirstFewAndThenTheirCount) {
    std::string text = "kept : 1 : System.Int32";
    for (int i = 0; i < 1000000; ++i) text += " ; x";
    EXPECT_EQ(PrefsFile::Read(text), (PrefsTable{{"kept", 1}}));
    // Five faults are logged one by one and a sixth line gives the count, which leaves 1000000 - 5
    // = 999995 not logged.
    EXPECT_EQ(Log::Lines().size(), 6u);
    EXPECT_TRUE(Logged(Level::Warning, "PlayerPrefs: records with a fault: 1000000 in all, the last 999995 not logged"));
}
}
