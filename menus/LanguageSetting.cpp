#include "LanguageSetting.h"

#include "engine/core/Catalogue.h"
#include "engine/core/Log.h"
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

void LanguageSetting::Apply(const std::string& forced, bool headless) {
    Catalogue::Use(Resolve(forced, headless ? std::vector<std::string>{} : Catalogue::DeviceLocales()));
}

void LanguageSetting::Choose(const std::string& language, bool headless) {
    if (!language.empty() && !Catalogue::Known(language)) return;
    PlayerPrefs::SetString(PREF_KEY, language);
    PlayerPrefs::Flush();
    Apply("", headless);
}
