/*
 * Compares the catalogues in the asset directory with the template chainlings.pot, then tries them
 * in use. The parameterised test runs once for each listed language, parses both files with PoFile
 * and matches messages by their English id. The last test goes through Catalogue instead, to see
 * that a count selects the right form and is then filled in.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/core/Catalogue.h"
#include "engine/core/PluralRule.h"
#include "engine/core/PoFile.h"

namespace {
// A file that can't be opened gives an empty string, not an error.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

PoFile Load(const std::string& file) {
    std::string error;
    PoFile po = PoFile::Parse(Read(std::string(CHAINLINGS_ASSET_DIR) + "/lang/" + file), error);
    EXPECT_EQ(error, "") << file;
    return po;
}

// A multiset ignores order but keeps repeats: "{1} of {0}" matches "{0} / {1}", while a
// translation that uses {0} once does not match a source that uses it twice.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

class CataloguesShippedTest : public testing::TestWithParam<std::string> {};
}

TEST_P(CataloguesShippedTest, EveryMessageIsTranslatedWithItsPlaceholdersAndPluralForms) {
    const std::string language = GetParam();
    PoFile english = Load("chainlings.pot"), translated = Load(language + ".po");
    // With an empty template the loop below would check nothing and the test would pass.
    ASSERT_FALSE(english.entries.empty());
    std::string error;
    auto rule = PluralRule::Parse(translated.Header("Plural-Forms"), error);
    ASSERT_TRUE(rule) << error;
    EXPECT_EQ(translated.Header("Language"), language);
    // The pointers lead into translated.entries, which must stay alive and unchanged while the map
    // is used.
    std::map<std::string, const PoFile::Entry*> byId;
    for (const PoFile::Entry& entry : translated.entries) byId[entry.id] = &entry;
    for (const PoFile::Entry& message : english.entries) {
        SCOPED_TRACE(message.id);
        auto found = byId.find(message.id);
        ASSERT_NE(found, byId.end()) << "missing";
        const PoFile::Entry& entry = *found->second;
        EXPECT_FALSE(entry.fuzzy);
        EXPECT_EQ(entry.idPlural, message.idPlural);
        // A message without a plural has one string; the others need as many as the file's own
        // header declares, so nplurals=3 needs three.
        EXPECT_EQ(int(entry.strings.size()), message.idPlural.empty() ? 1 : rule->forms());
        for (const std::string& text : entry.strings) {
            EXPECT_FALSE(text.empty());
            // Each plural form is held to the placeholders of the English plural, so the form for
            // one must keep {0} as well.
            EXPECT_EQ(Placeholders(text), Placeholders(message.idPlural.empty() ? message.id : message.idPlural)) << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CataloguesShippedTest,
                         testing::Values("es", "pt_BR", "fr", "de", "it", "ru", "ja"),
                         [](const auto& language) { return language.param; });

TEST(CataloguesShippedTest, EachLanguageCountsInItsOwnForms) {
    // The counts sit where languages part: 0 is singular in French but plural in German, and in
    // Russian 21 goes with 1 while 11 does not.
    struct Case {
        const char* language;
        long n;
        const char* expected;
    } cases[] = {
        {"de", 1, "Erreiche die nötige Punktzahl in 1 ZUG."},   {"de", 0, "Erreiche die nötige Punktzahl in 0 ZÜGEN."},
        {"fr", 0, "Atteins le score demandé en 0 COUP."},       {"fr", 2, "Atteins le score demandé en 2 COUPS."},
        {"pt_BR", 1, "Alcance a pontuação necessária em 1 JOGADA."}, {"pt_BR", 0, "Alcance a pontuação necessária em 0 JOGADA."},
        {"es", 0, "Consigue la puntuación necesaria en 0 MOVIMIENTOS."},
        {"it", 1, "Raggiungi il punteggio richiesto in 1 MOSSA."},
        {"ru", 1, "Набери нужные очки за 1 ХОД."},    {"ru", 21, "Набери нужные очки за 21 ХОД."},
        {"ru", 3, "Набери нужные очки за 3 ХОДА."},   {"ru", 11, "Набери нужные очки за 11 ХОДОВ."},
        {"ru", 25, "Набери нужные очки за 25 ХОДОВ."}, {"ja", 1, "1手以内に目標スコアをかせごう！"},
        {"ja", 30, "30手以内に目標スコアをかせごう！"}, {"en", 1, "Earn the required score in 1 MOVE."},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Catalogue::Use(c.language)) << c.language;
        // Text uses the count just to choose the form and leaves {0} in place; Format puts the
        // number in.
        std::string text = Catalogue::Text("Earn the required score in {0} MOVE.", "Earn the required score in {0} MOVES.", c.n);
        EXPECT_EQ(Catalogue::Format(text, {std::to_string(c.n)}), c.expected) << c.language << " " << c.n;
    }
    Catalogue::Use("en");
}
