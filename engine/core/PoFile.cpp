/*
 * Reads a catalogue line by line in one pass, gathering one entry at a time. A keyword line picks
 * the string it fills and leaves target pointing at it, so that the quoted lines below can extend
 * it. The entry is moved into the file when a comment, a new msgctxt or msgid, or the end of the
 * text closes it. The first error ends the parse with an empty PoFile. Header later searches the
 * finished entries for the one with neither id nor context.
 */
#include "engine/core/PoFile.h"

#include <cctype>

#include "engine/core/Words.h"

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A quoted C string; false when it is not one.
bool Unquote(std::string_view s, std::string& out) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c == '"') return false;
        if (c != '\\') {
            out += c;
            continue;
        }
        // The escaped character must lie before the closing quote: in "ab\" the backslash would
        // take that quote as its own, so the string is refused.
        if (++i + 1 > s.size() - 1) return false;
        switch (s[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: return false;
        }
    }
    return true;
}
}

PoFile PoFile::Parse(std::string_view text, std::string& error) {
    PoFile file;
    Entry entry;
    bool open = false, hasId = false, fuzzyNext = false;
    std::string* target = nullptr;  // the string that a continuation line extends
    // Closes the open entry, if there is one. target must be cleared with it, since it points into
    // the entry that was just moved away.
    auto finish = [&] {
        if (open) file.entries.push_back(std::move(entry));
        entry = Entry{};
        open = hasId = false;
        target = nullptr;
    };
    int number = 0;
    for (std::string_view raw : Lines(text)) {
        std::string_view line = Trim(raw);
        ++number;
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return PoFile{};
        };
        if (line.empty()) continue;
        if (line[0] == '#') {
            // A comment ends the entry before it; "#," carries flags for the next one.
            if (open && !entry.strings.empty()) finish();
            // The flag waits in fuzzyNext until an entry opens, because the comment comes before
            // the keywords it applies to.
            if (line.size() > 1 && line[1] == ',' && line.find("fuzzy") != std::string_view::npos) fuzzyNext = true;
            continue;
        }
        if (line[0] == '"') {
            if (!target) return bad("a string that continues nothing");
            if (!Unquote(line, *target)) return bad("not a quoted string");
            continue;
        }
        std::size_t space = line.find_first_of(" \t");
        if (space == std::string_view::npos) return bad("a keyword without its string");
        std::string_view keyword = line.substr(0, space), value = Trim(line.substr(space));
        // An entry starts at its msgctxt, else at its msgid.
        if (open && (keyword == "msgctxt" || (keyword == "msgid" && hasId))) {
            if (entry.strings.empty()) return bad("msgid without msgstr");
            finish();
        }
        // Only msgctxt may come before msgid, so hasId guards the keywords that need an id.
        if (keyword != "msgctxt" && keyword != "msgid" && !hasId) return bad("\"" + std::string(keyword) + "\" before msgid");
        if (!open) {
            open = true;
            entry.fuzzy = fuzzyNext;
            entry.line = number;
            fuzzyNext = false;
        }
        if (keyword == "msgctxt") {
            target = &entry.context;
        } else if (keyword == "msgid") {
            // After a msgctxt the entry is already open but has no id yet, so this msgid joins it
            // instead of starting another.
            hasId = true;
            target = &entry.id;
        } else if (keyword == "msgid_plural") {
            target = &entry.idPlural;
        } else if (keyword == "msgstr" && entry.idPlural.empty()) {
            if (!entry.strings.empty()) return bad("a second msgstr");
            target = &entry.strings.emplace_back();
        } else if (keyword.substr(0, 7) == "msgstr[" && keyword.back() == ']' && !entry.idPlural.empty()) {
            // For "msgstr[0]" this is the "0". It must equal the number of strings read so far, so
            // the forms run 0, 1, 2 without gaps or repeats and the position in strings is the
            // form number.
            std::string_view index = keyword.substr(7, keyword.size() - 8);
            if (index != std::to_string(entry.strings.size())) return bad("plural forms out of order");
            target = &entry.strings.emplace_back();
        } else {
            return bad("unexpected \"" + std::string(keyword) + "\"");
        }
        if (!Unquote(value, *target)) return bad("not a quoted string");
    }
    finish();
    // Earlier entries were checked when the next one began, so this catches a last entry cut off
    // by the end of the text.
    for (const Entry& e : file.entries)
        if (e.strings.empty()) {
            error = "line " + std::to_string(e.line) + ": msgid without msgstr";
            return PoFile{};
        }
    return file;
}

std::string PoFile::Header(std::string_view field) const {
    for (const Entry& e : entries) {
        if (!e.id.empty() || !e.context.empty() || e.strings.empty()) continue;
        for (std::string_view line : Lines(e.strings[0])) {
            // Splitting at the first colon keeps those in the value, such as the ones of a "?:" in
            // Plural-Forms. The field name must match exactly, case included.
            std::size_t colon = line.find(':');
            if (colon != std::string_view::npos && Trim(line.substr(0, colon)) == field)
                return std::string(Trim(line.substr(colon + 1)));
        }
        return {};
    }
    return {};
}
