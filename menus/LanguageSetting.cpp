/*
 * Decides the game's language and switches the catalogue to it, using English while the chosen
 * language's file is absent. Resolve makes the choice, Apply keeps it in `wanted` and loads it,
 * and LoadArrived tries again once the file may be there. Choose saves the player's pick and goes
 * through Reapply, so a change in the menu follows the same path as start-up.
 */
#include "LanguageSetting.h"

#include <filesystem>
#include <optional>

#include "engine/app/Application.h"
#include "engine/core/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "progress/PlayerPrefs.h"

std::string LanguageSetting::Resolve(const std::string& forced, const std::vector<std::string>& deviceLocales) {
    if (Catalogue::Known(forced)) return forced;
    if (!forced.empty()) Log::Warning("No language \"" + forced + "\"; the saved choice or the device's decides");
    // HasKey first: reading a missing key would store its default, and the device would stop deciding.
    if (PlayerPrefs::HasKey(PREF_KEY)) {
        std::string saved = PlayerPrefs::GetString(PREF_KEY);
        // A saved language the catalogue does not know is passed over, not deleted, and the
        // device's locales decide.
        if (Catalogue::Known(saved)) return saved;
    }
    return Catalogue::Pick(deviceLocales);
}

namespace {
std::string wanted = "en";
bool withoutDisplay = true;
// Optional, because an empty string can be held too: it means a start without a forced language,
// not that nothing is held.
std::optional<std::string> held;

// The page around a browser game shows a few words of its own; it gets them in the game's language.
void TellPage() {
    Application::SetPageTexts({{"update", Catalogue::Text("New version ready: tap to play it")},
                               {"contextLost", Catalogue::Text("The graphics stopped working. Reload the page to play on.")},
                               {"failed", Catalogue::Text("Chainlings could not start. Reload the page to try again.")},
                               {"quit", Catalogue::Text("Thanks for playing.")}});
}

// English and the pseudo language count as present without a look at the disk; another, say "de",
// needs lang/de.po.
bool Arrived(const std::string& language) {
    return language == "en" || language == Catalogue::PSEUDO ||
           std::filesystem::exists(Resources::BakedPath("lang/" + language + ".po"));
}
}

void LanguageSetting::Apply(const std::string& forced, bool headless) {
    held.reset();
    withoutDisplay = headless;
    wanted = Resolve(forced, headless ? std::vector<std::string>{} : Catalogue::DeviceLocales());
    if (Arrived(wanted))
        Catalogue::Use(wanted);
    else
        Catalogue::Use("en");
    // Comes after Catalogue::Use, as the page's words are looked up in the catalogue then in use.
    TellPage();
}

void LanguageSetting::Hold(const std::string& forced) {
    withoutDisplay = false;
    held = forced;
}

void LanguageSetting::ApplyHeld() {
    if (held) Apply(*held, false);
}

void LanguageSetting::LoadArrived() {
    ApplyHeld();
    // While the file is still missing nothing changes, so this can be called again later.
    if (Catalogue::Language() == wanted || !Arrived(wanted)) return;
    Catalogue::Use(wanted);
    TellPage();
}

void LanguageSetting::Choose(const std::string& language) {
    // An unknown language leaves both the saved choice and the current language alone.
    if (!language.empty() && !Catalogue::Known(language)) return;
    if (language.empty())
        PlayerPrefs::DeleteKey(PREF_KEY);
    else
        PlayerPrefs::SetString(PREF_KEY, language);
    PlayerPrefs::Flush();
    Reapply();
}

// The empty string drops any launch flag, and the display mode of the last Apply or Hold is kept.
void LanguageSetting::Reapply() { Apply("", withoutDisplay); }

std::string LanguageSetting::Chosen() {
    if (!PlayerPrefs::HasKey(PREF_KEY)) return "";
    std::string saved = PlayerPrefs::GetString(PREF_KEY);
    return Catalogue::Known(saved) ? saved : "";
}
