#include "LanguageSetting.h"

#include <filesystem>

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
        if (Catalogue::Known(saved)) return saved;
    }
    return Catalogue::Pick(deviceLocales);
}

namespace {
std::string wanted = "en";

bool Arrived(const std::string& language) {
    return language == "en" || language == Catalogue::PSEUDO ||
           std::filesystem::exists(Resources::BakedPath("lang/" + language + ".po"));
}
}

void LanguageSetting::Apply(const std::string& forced, bool headless) {
    wanted = Resolve(forced, headless ? std::vector<std::string>{} : Catalogue::DeviceLocales());
    if (Arrived(wanted))
        Catalogue::Use(wanted);
    else
        Catalogue::Use("en");
}

void LanguageSetting::LoadArrived() {
    if (Catalogue::Language() != wanted && Arrived(wanted)) Catalogue::Use(wanted);
}

void LanguageSetting::Choose(const std::string& language, bool headless) {
    if (!language.empty() && !Catalogue::Known(language)) return;
    PlayerPrefs::SetString(PREF_KEY, language);
    PlayerPrefs::Flush();
    Apply("", headless);
}
