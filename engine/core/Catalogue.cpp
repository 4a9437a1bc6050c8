/*
 * Keeps one language's strings in a single shared Loaded and answers lookups from it, falling back
 * to the English text it was asked with. Use picks a language: English and the pseudo-language
 * need no file, while the others are read and handed to UseText, which parses everything before it
 * replaces the current state. Both ways pass through UseEnglish, which clears the old state and
 * raises the generation. Lookups return copies, but Language and Characters return references into
 * the shared state, so their contents change with the next switch.
 */
#include "engine/core/Catalogue.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/PluralRule.h"
#include "engine/core/PoFile.h"
#include "engine/core/Resources.h"
#include "engine/core/Utf8.h"

namespace {
struct Loaded {
    std::string language = "en";
    bool pseudo = false;
    // One string for each plural form, in catalogue order; a text without plurals has its
    // translation at index 0.
    std::unordered_map<std::string, std::vector<std::string>> strings;  // by msgid
    PluralRule plural;
    std::u32string characters;
    int generation = 0;
};

// Built on first use as English, with generation 0 and no characters; the language names are added
// once Use or UseText has run.
Loaded& Current() {
    static Loaded loaded;
    return loaded;
}

// Accented stand-ins of the letters, all in the font's Latin range.
std::string_view Accented(char c) {
    static const std::unordered_map<char, std::string_view> table{
        {'a', "á"}, {'e', "é"}, {'i', "í"}, {'o', "ö"}, {'u', "ü"}, {'y', "ý"}, {'c', "ç"}, {'n', "ñ"},
        {'s', "š"}, {'z', "ž"}, {'r', "ŕ"}, {'l', "ĺ"}, {'g', "ğ"}, {'d', "ď"}, {'t', "ť"}, {'k', "ķ"},
        {'A', "Á"}, {'E', "É"}, {'I', "Í"}, {'O', "Ö"}, {'U', "Ü"}, {'Y', "Ý"}, {'C', "Ç"}, {'N', "Ñ"},
        {'S', "Š"}, {'Z', "Ž"}, {'R', "Ŕ"}, {'L', "Ĺ"}, {'G', "Ğ"}, {'D', "Ď"}, {'T', "Ť"}, {'K', "Ķ"}};
    auto found = table.find(c);
    return found == table.end() ? std::string_view() : found->second;
}

// Names beyond Latin-1 (Cyrillic, Japanese) are drawn whatever the language.
void AddNames(std::u32string& characters) {
    // Only characters above 0xFF are added: the ñ of Español is 0xF1 and stays out, while those of
    // Русский and 日本語 go in.
    for (const std::string& language : Catalogue::Languages())
        for (char32_t c : Utf8::Decode(Catalogue::NativeName(language)))
            if (c > 0xFF) characters += c;
    // unique drops only neighbouring repeats, so the sort has to come first. It covers what the
    // caller had already collected, which is why callers add the names last.
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
}

// Also the first step for a translated language: UseText calls it to drop the old strings and set
// the name, then fills in the rest.
void UseEnglish(Loaded& loaded, const std::string& language) {
    // The counter has to survive the reset below; if it went back to 0, a dependant could take the
    // new language for one it had already seen.
    int generation = loaded.generation;
    loaded = Loaded{};
    loaded.language = language;
    loaded.pseudo = language == Catalogue::PSEUDO;
    loaded.generation = generation + 1;
    if (loaded.pseudo) {
        std::string all;
        for (char c = 'A'; c <= 'z'; ++c) all += Accented(c);
        loaded.characters = Utf8::Decode(all);
    }
    AddNames(loaded.characters);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}

std::string Catalogue::Text(std::string_view english) {
    const Loaded& loaded = Current();
    if (loaded.pseudo) return Pseudo(english);
    auto found = loaded.strings.find(std::string(english));
    // An empty translation counts as a missing one, so the player sees English and not a blank.
    if (found == loaded.strings.end() || found->second.empty() || found->second[0].empty()) return std::string(english);
    return found->second[0];
}

std::string Catalogue::Text(std::string_view englishOne, std::string_view englishMany, long n) {
    const Loaded& loaded = Current();
    // The fallback follows the English rule: one form for 1, the other for every other number, 0
    // included. The catalogue itself is searched by the singular alone.
    std::string_view english = n == 1 ? englishOne : englishMany;
    if (loaded.pseudo) return Pseudo(english);
    auto found = loaded.strings.find(std::string(englishOne));
    if (found == loaded.strings.end()) return std::string(english);
    std::size_t form = std::size_t(loaded.plural.FormFor(n));
    // The rule may select a form that this entry does not have, or has left empty; both give the
    // English text.
    if (form >= found->second.size() || found->second[form].empty()) return std::string(english);
    return found->second[form];
}

// {1} of {0} with the arguments 9 and 3 gives 3 of 9. What cannot be resolved is copied as it
// stands: {}, {name}, or {2} with only two arguments. Inserted arguments are not scanned again, so
// braces inside them stay literal.
std::string Catalogue::Format(std::string_view text, std::initializer_list<std::string_view> arguments) {
    std::vector<std::string_view> args(arguments);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t close = text.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                size_t index = 0;
                bool digits = true;
                for (size_t j = i + 1; j < close; ++j) {
                    if (text[j] < '0' || text[j] > '9') { digits = false; break; }
                    index = index * 10 + size_t(text[j] - '0');
                }
                if (digits && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

const std::vector<std::string>& Catalogue::Languages() {
    static const std::vector<std::string> languages{"en", "es", "pt_BR", "fr", "de", "it", "ru", "ja"};
    return languages;
}

std::string Catalogue::NativeName(std::string_view language) {
    static const std::unordered_map<std::string_view, std::string_view> names{
        {"en", "English"}, {"es", "Español"}, {"pt_BR", "Português (Brasil)"}, {"fr", "Français"},
        {"de", "Deutsch"}, {"it", "Italiano"}, {"ru", "Русский"}, {"ja", "日本語"}};
    auto found = names.find(language);
    return std::string(found == names.end() ? language : found->second);
}

bool Catalogue::Known(std::string_view language) {
    return language == PSEUDO || std::find(Languages().begin(), Languages().end(), language) != Languages().end();
}

std::string Catalogue::Pick(const std::vector<std::string>& locales) {
    // Each locale gets both tries before the next one is looked at: de-AT becomes de_at, matches
    // nothing exactly, then matches de by its base, even when en follows in the list.
    for (const std::string& locale : locales) {
        std::string name = Lower(locale);
        std::replace(name.begin(), name.end(), '-', '_');
        std::string base = name.substr(0, name.find('_'));
        // The exact language and region first, then the language in any region: a Portuguese
        // player in Lisbon reads Brazilian Portuguese sooner than English.
        for (const std::string& language : Languages())
            if (Lower(language) == name) return language;
        for (const std::string& language : Languages())
            if (Lower(language.substr(0, language.find('_'))) == base) return language;
    }
    return "en";
}

std::vector<std::string> Catalogue::DeviceLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    // SDL ends the array with an entry whose language is null, and returns a null array when it
    // has no locales to give. The country may be null as well.
    for (SDL_Locale* l = locales; l && l->language; ++l)
        out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : std::string()));
    SDL_free(locales);
    return out;
}

bool Catalogue::Use(const std::string& language) {
    if (language == "en" || language == PSEUDO) {
        UseEnglish(Current(), language);
        return true;
    }
    if (!Known(language)) {
        Log::Warning("No language \"" + language + "\": the game stays in English");
        UseEnglish(Current(), "en");
        return false;
    }
    auto text = Resources::ReadFile(Resources::BakedPath("lang/" + language + ".po"));
    // An empty file is treated like an unreadable one. Otherwise error stays empty, which lets the
    // next line go on to parse.
    std::string error = !text || text->empty() ? "it cannot be read" : "";
    if (error.empty() && UseText(language, *text, error)) return true;
    Log::Error("The " + language + " catalogue is not used: " + error);
    UseEnglish(Current(), "en");
    return false;
}

// Nothing of the current language is touched until both the file and its plural rule have parsed,
// so a false return leaves it in use; it is Use that then switches to English.
bool Catalogue::UseText(const std::string& language, std::string_view poText, std::string& error) {
    PoFile file = PoFile::Parse(poText, error);
    if (!error.empty()) return false;
    auto rule = PluralRule::Parse(file.Header("Plural-Forms"), error);
    if (!rule) {
        error = "Plural-Forms: " + error;
        return false;
    }
    Loaded& loaded = Current();
    // This clears the strings and the plural rule, so it has to come before they are filled.
    UseEnglish(loaded, language);
    loaded.plural = std::move(*rule);
    std::string all;
    // In gettext the entry with an empty id is the header, not a text. Entries with a context are
    // skipped because lookups carry only the English text.
    for (PoFile::Entry& entry : file.entries) {
        // msgfmt leaves fuzzy translations out; so does the game.
        if (entry.fuzzy || entry.id.empty() || !entry.context.empty()) continue;
        // Collected before the next statement moves the strings away. When an id is repeated, the
        // last entry is kept.
        for (const std::string& s : entry.strings) all += s;
        loaded.strings[entry.id] = std::move(entry.strings);
    }
    std::u32string characters = Utf8::Decode(all);
    // Line breaks and other control characters are never drawn.
    std::erase_if(characters, [](char32_t c) { return c < U' '; });
    AddNames(characters);
    loaded.characters = std::move(characters);
    return true;
}

const std::string& Catalogue::Language() { return Current().language; }
int Catalogue::Generation() { return Current().generation; }
const std::u32string& Catalogue::Characters() { return Current().characters; }

// PLAY {0} counts as 7 characters, 5 and 2 for the placeholder, so 3 letters are added and the
// result is PĹĹÁÁÝÝ {0}.
std::string Catalogue::Pseudo(std::string_view english) {
    // Placeholders stay as they are (each counted as a two-digit number); the text grows by two
    // fifths, shared among its words by their length, each word's letters doubled at even steps.
    auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    // Returns i itself when no closed placeholder starts there, which the loops read as an
    // ordinary character.
    auto placeholderEnd = [&](std::size_t i) {
        std::size_t close = english[i] == '{' ? english.find('}', i) : std::string_view::npos;
        return close == std::string_view::npos ? i : close + 1;
    };
    std::size_t visible = 0, letters = 0;
    for (std::size_t i = 0; i < english.size();) {
        if (std::size_t end = placeholderEnd(i); end != i) {
            visible += 2;
            i = end;
            continue;
        }
        // UTF-8 continuation bytes are not characters of their own.
        if ((static_cast<unsigned char>(english[i]) & 0xC0) != 0x80) ++visible;
        letters += isLetter(english[i++]);
    }
    std::size_t wanted = (visible * 2 + 4) / 5, given = 0, seen = 0;
    std::string out;
    for (std::size_t i = 0; i < english.size();) {
        if (std::size_t end = placeholderEnd(i); end != i) {
            out += english.substr(i, end - i);
            i = end;
            continue;
        }
        if (!isLetter(english[i])) {
            out += english[i++];
            continue;
        }
        std::size_t end = i;
        while (end < english.size() && isLetter(english[end])) ++end;
        std::size_t length = end - i;
        seen += length;
        // The total due after this word, rounded up, less what earlier words received, so rounding
        // does not pile up and the last word reaches wanted exactly. GO AGAIN! wants 4: GO gets (4
        // * 2 + 6) / 7 = 2, AGAIN gets 4 - 2 = 2. A word has been found here, so letters is not
        // zero.
        std::size_t extra = (wanted * seen + letters - 1) / letters - given;
        given += extra;
        for (std::size_t k = 0; k < length; ++k) {
            std::string_view accented = Accented(english[i + k]);
            std::string letter = accented.empty() ? std::string(1, english[i + k]) : std::string(accented);
            out += letter;
            // A letter repeats when the quotient steps up: for length 4 and extra 3 the bounds run
            // 0, 0, 1, 2, 3, so the first letter stays single and the others double.
            for (std::size_t r = (k * extra) / length; r < ((k + 1) * extra) / length; ++r) out += letter;
        }
        i = end;
    }
    return out;
}
