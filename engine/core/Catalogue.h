#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Every text the player reads passes through here, asked for by its English text (the message
// id): the chosen language's translation comes back, or the English text itself where there is
// none. Numbers go in through placeholders, "{0}", "{1}", so a translation can move them.
//
// A language is a gettext catalogue, lang/<language>.po in the baked folder, read by PoFile; its
// Plural-Forms expression picks the plural form (PluralRule). Only the chosen language is loaded.
class Catalogue {
public:
    static std::string Text(std::string_view english);
    // A text that counts something: the language's plural form for n ("1 MOVE", "9 MOVES").
    static std::string Text(std::string_view englishOne, std::string_view englishMany, long n);
    // The text with "{0}", "{1}", … replaced by the arguments in order.
    static std::string Format(std::string_view text, std::initializer_list<std::string_view> arguments);

    // The languages the game ships, English first, by their catalogue names ("pt_BR").
    static const std::vector<std::string>& Languages();
    // A language's name in itself ("Deutsch", "日本語"), as a list of languages shows it in every
    // language; the language's catalogue name when it is not shipped.
    static std::string NativeName(std::string_view language);
    // Every text a third longer and more, its letters accented: shows where a box is too tight.
    static constexpr const char* PSEUDO = "pseudo";
    static bool Known(std::string_view language);

    // The first shipped language among locales, best first: "de-AT", "pt_BR", "ja" (language,
    // then the region where one is named); English when none is shipped.
    static std::string Pick(const std::vector<std::string>& locales);
    // The device's preferred locales, best first (in a browser, its navigator.languages).
    static std::vector<std::string> DeviceLocales();

    // Loads the language's catalogue from the data folder; false, with English in use, when the
    // language is unknown or its file cannot be read.
    static bool Use(const std::string& language);
    // A catalogue from its text (tests, tools); false with `error` set when it does not parse.
    static bool UseText(const std::string& language, std::string_view poText, std::string& error);
    static const std::string& Language();
    // Counts the changes of language, so that whatever depends on it (the glyph sheets) can tell.
    static int Generation();
    // Every character the loaded translations use and those of every language's own name, sorted,
    // without repeats.
    static const std::u32string& Characters();

    // The pseudo-language's version of an English text; placeholders stay as they are.
    static std::string Pseudo(std::string_view english);
};
