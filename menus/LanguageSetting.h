#pragma once

#include <string>
#include <vector>

// Which language the game speaks: the one the player chose in the settings (saved under
// PREF_KEY), else the device's first that the game ships, else English. A run without a display
// (tests, the bot, replay checks) ignores the device, so it reads the same everywhere.
class LanguageSetting {
public:
    static constexpr const char* PREF_KEY = "Language";

    // The language for a run: `forced` (a launch flag) when given, then the saved choice, then the
    // device's locales.
    static std::string Resolve(const std::string& forced, const std::vector<std::string>& deviceLocales);
    // Resolves and loads the language at start-up. In a page its catalogue and font come with the
    // later files: until LoadArrived finds them there, the game is English (the start-up scene
    // shows no text).
    static void Apply(const std::string& forced, bool headless);
    // Apply, held back until ApplyHeld (or LoadArrived): for a page's start, whose splash shows no
    // text and whose first picture should not wait for it.
    static void Hold(const std::string& forced);
    static void ApplyHeld();
    static void LoadArrived();
    // The player's choice, saved and loaded at once: scenes built from now on speak it. An empty
    // choice removes the key, handing the decision back to the device (none in a run without a
    // display, as at Apply).
    static void Choose(const std::string& language);
    // Resolves and loads again, as at start-up without the launch flag: after the saved choice
    // changed (an imported progress).
    static void Reapply();
    // The saved choice; empty when the device decides.
    static std::string Chosen();
};
