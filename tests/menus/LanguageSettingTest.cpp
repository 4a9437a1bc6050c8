/*
 * Checks which language the game speaks, from a forced value, the player's saved choice or the
 * device's list, and when a held or late language takes effect. Resolve only works out an answer,
 * while Choose, Apply, ApplyHeld and LoadArrived can change the catalogue's current language. That
 * language is static, so teardown returns it to English and drops the preferences before deleting
 * their folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Catalogue.h"
#include "engine/core/Resources.h"
#include "menus/LanguageSetting.h"
#include "progress/PlayerPrefs.h"
#include "support/PrefsFolder.h"

namespace {
class LanguageSettingTest : public testing::Test {
protected:
    void SetUp() override { dir = UseFreshPrefsFolder("language"); }
    void TearDown() override {
        Catalogue::Use("en");
        PlayerPrefs::Unload();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};
}

TEST_F(LanguageSettingTest, TheDeviceDecidesUntilThePlayerChooses) {
    // A known forced language wins, then a valid saved choice, then the first device language that
    // is accepted, then English. Korean is passed over for Japanese in the second row, and in the
    // last the unknown "xx" leaves the saved "ru" standing.
    struct Case {
        const char* saved;  // nullptr: a store without the key
        std::vector<std::string> device;
        const char* forced;
        const char* expected;
    } cases[] = {
        {nullptr, {"de_DE"}, "", "de"},
        {nullptr, {"ko_KR", "ja_JP"}, "", "ja"},
        {nullptr, {"zh_CN"}, "", "en"},
        {"ru", {"de_DE"}, "", "ru"},
        {"", {"fr_FR"}, "", "fr"},          // the choice handed back to the device
        {"klingon", {"it_IT"}, "", "it"},   // a damaged value
        {"ru", {"de_DE"}, "pseudo", "pseudo"},
        {"ru", {"de_DE"}, "xx", "ru"},
    };
    for (const Case& c : cases) {
        // Unloaded, deleted and opened afresh in that order, so the last case's key neither stays
        // in memory nor is read back from disk.
        PlayerPrefs::Unload();
        std::filesystem::remove_all(dir);
        UseFreshPrefsFolder("language");
        if (c.saved) PlayerPrefs::SetString(LanguageSetting::PREF_KEY, c.saved);
        EXPECT_EQ(LanguageSetting::Resolve(c.forced, c.device), c.expected) << (c.saved ? c.saved : "(none)");
        // Asking does not save a choice for the player.
        EXPECT_EQ(PlayerPrefs::HasKey(LanguageSetting::PREF_KEY), c.saved != nullptr);
    }
}

TEST_F(LanguageSettingTest, AChoiceIsSavedAndSpokenAtOnce) {
    LanguageSetting::Choose("de");
    EXPECT_EQ(Catalogue::Language(), "de");
    EXPECT_EQ(Catalogue::Text("PLAY"), "SPIELEN");
    // Dropping the values in memory makes the next read come from disk, which proves that Choose
    // had saved.
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetString(LanguageSetting::PREF_KEY), "de");
    EXPECT_EQ(LanguageSetting::Resolve("", {"ja"}), "de");

    LanguageSetting::Choose("");
    EXPECT_EQ(Catalogue::Language(), "en");  // a run without a display sees no device locale
    EXPECT_FALSE(PlayerPrefs::HasKey(LanguageSetting::PREF_KEY));
    // An unknown language must change nothing and store no key, so the device still decides at the
    // next start.
    LanguageSetting::Choose("xx");
    EXPECT_EQ(Catalogue::Language(), "en");
    EXPECT_FALSE(PlayerPrefs::HasKey(LanguageSetting::PREF_KEY));
}

TEST_F(LanguageSettingTest, ACatalogueThatComesLaterIsLoadedOnceItIsThere) {
    // As in a page, where the catalogues come with the later files.
    const std::filesystem::path data = dir / "data";
    // The folder exists but holds no catalogue yet, so Apply has to leave English in use and the
    // first LoadArrived finds nothing to load.
    std::filesystem::create_directories(data / "baked" / "lang");
    Resources::UseDataDir(data.string());
    LanguageSetting::Apply("de", true);
    EXPECT_EQ(Catalogue::Language(), "en");
    LanguageSetting::LoadArrived();
    EXPECT_EQ(Catalogue::Language(), "en");
    std::filesystem::copy_file(std::string(CHAINLINGS_DATA_DIR) + "/baked/lang/de.po", data / "baked" / "lang" / "de.po");
    // The same call now succeeds: the language asked for in Apply was remembered through the
    // failed attempt.
    LanguageSetting::LoadArrived();
    EXPECT_EQ(Catalogue::Language(), "de");
    EXPECT_EQ(Catalogue::Text("PLAY"), "SPIELEN");
    // The data folder is shared by the whole program and teardown does not restore it, so it is
    // put back before the temporary one is deleted.
    Resources::UseDataDir(CHAINLINGS_DATA_DIR);
}

TEST_F(LanguageSettingTest, AHeldLanguageIsSpokenOnlyOnceApplied) {
    struct Case {
        const char* name;
        void (*then)();
        const char* expected;
    } cases[] = {
        {"applied", [] { LanguageSetting::ApplyHeld(); }, "de"},
        {"with the later files", [] { LanguageSetting::LoadArrived(); }, "de"},
        // A choice made meanwhile is not undone by the held language.
        {"after a choice", [] { LanguageSetting::Choose("ru"), LanguageSetting::ApplyHeld(); }, "ru"},
    };
    for (const Case& c : cases) {
        Catalogue::Use("en");
        LanguageSetting::Hold("de");
        EXPECT_EQ(Catalogue::Language(), "en") << c.name;
        c.then();
        EXPECT_EQ(Catalogue::Language(), c.expected) << c.name;
        // Applying again must change nothing, whether the held language was already used or a
        // choice overtook it.
        LanguageSetting::ApplyHeld();
        EXPECT_EQ(Catalogue::Language(), c.expected) << c.name;
        // The case that calls Choose stores a key; removing it keeps that choice out of a case
        // added after it.
        PlayerPrefs::DeleteKey(LanguageSetting::PREF_KEY);
    }
}
