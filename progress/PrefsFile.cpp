/*
 * Turns the table of typed values into a single line of text and back, keeping nothing between
 * calls. Writing walks the table in key order, joining key, value and type name into records.
 * Reading cuts the line at the record joint and each piece at the field joint, unescapes the first
 * two fields and lets the third choose how the second is converted. A piece that does not convert
 * is reported and passed over, and the rest is still read.
 */
#include "PrefsFile.h"

#include <cctype>
#include <charconv>
#include <type_traits>
#include <vector>

#include "engine/core/FloatText.h"
#include "engine/core/LogBudget.h"

namespace {
constexpr std::string_view RECORD_JOINT = " ; ";
constexpr std::string_view FIELD_JOINT = " : ";
constexpr std::string_view INT_TYPE = "System.Int32";
constexpr std::string_view BOOL_TYPE = "System.Boolean";
constexpr std::string_view STRING_TYPE = "System.String";
constexpr std::string_view FLOAT_TYPE = "System.Single";
constexpr std::string_view LONG_TYPE = "System.Int64";

// Cuts at the joints found from the left; a text without one comes back whole as a single part.
// The parts are views into the caller's text, which must outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view joint) {
    std::vector<std::string_view> parts;
    for (;;) {
        auto at = text.find(joint);
        if (at == std::string_view::npos) break;
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + joint.size());
    }
    parts.push_back(text);
    return parts;
}

// One pass from the left that does not look again at what it has put in; doubling a backslash
// therefore ends instead of matching its own output.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    for (;;) {
        auto at = text.find(from);
        if (at == std::string_view::npos) break;
        out.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    out.append(text);
    return out;
}

template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    if constexpr (std::is_same_v<Number, float>) {
        return FloatText::Parse(text, out);
    } else {
        const char* end = text.data() + text.size();
        auto [stop, ec] = std::from_chars(text.data(), end, out);
        // The whole text must be the number: "12x" stops at the x and "3000000000" overflows an
        // Int32, and both are refused. from_chars takes no leading space or plus sign either.
        return ec == std::errc() && stop == end && !text.empty();
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Converts the value text by the record's type name; false when the text is not of that type.
bool Convert(const std::string& text, std::string_view typeName, PrefsValue& out) {
    if (typeName == INT_TYPE) {
        // The local has the exact type of the alternative wanted, so the assignment to the variant
        // picks Int32 here and Int64 below, however small the number.
        std::int32_t v = 0;
        if (!ParseNumber(text, v)) return false;
        out = v;
    } else if (typeName == BOOL_TYPE) {
        if (EqualsIgnoringCase(text, "true")) out = true;
        else if (EqualsIgnoringCase(text, "false")) out = false;
        else return false;
    } else if (typeName == STRING_TYPE) {
        out = text;
    } else if (typeName == FLOAT_TYPE) {
        float v = 0;
        if (!ParseNumber(text, v)) return false;
        out = v;
    } else if (typeName == LONG_TYPE) {
        std::int64_t v = 0;
        if (!ParseNumber(text, v)) return false;
        out = v;
    } else {
        out = UnknownPrefsValue{text, std::string(typeName)};
    }
    return true;
}

// Type names are written as they are, unescaped: one with a joint's character or a line break could
// run into the next record, so such an unknown entry is left out of the file.
bool Writable(const PrefsValue& value) {
    const auto* unknown = std::get_if<UnknownPrefsValue>(&value);
    if (!unknown) return true;
    std::string_view name = unknown->typeName;
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
    // Unsigned, so that the bytes of a non-ASCII name count as 0x80 and up and not as negative
    // values below 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == ';' || c == ':') return false;
    return true;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
}

std::string PrefsFile::Escape(std::string_view text) {
    // The backslash goes first. Done last, it would double the ones just put before ";" and ":",
    // turning a;b into a\\;b, which Unescape reads as a\;b.
    std::string out = ReplaceAll(text, "\\", "\\\\");
    out = ReplaceAll(out, ";", "\\;");
    return ReplaceAll(out, ":", "\\:");
}

std::string PrefsFile::Unescape(std::string_view text) {
    // Undoes Escape with the pairs of backslashes last: \; is stored as \\\;, becomes \\; here and
    // \; in the last step. A lone backslash before another character stays as it is.
    std::string out = ReplaceAll(text, "\\;", ";");
    out = ReplaceAll(out, "\\:", ":");
    return ReplaceAll(out, "\\\\", "\\");
}

std::string PrefsFile::TypeName(const PrefsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) return std::string(INT_TYPE);
            else if constexpr (std::is_same_v<T, bool>) return std::string(BOOL_TYPE);
            else if constexpr (std::is_same_v<T, std::string>) return std::string(STRING_TYPE);
            else if constexpr (std::is_same_v<T, float>) return std::string(FLOAT_TYPE);
            else if constexpr (std::is_same_v<T, std::int64_t>) return std::string(LONG_TYPE);
            else return v.typeName;
        },
        value);
}

std::string PrefsFile::ValueText(const PrefsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, UnknownPrefsValue>) {
                return v.text;
            } else if constexpr (std::is_same_v<T, float>) {
                return FloatText::Shortest(v);
            } else {
                char buffer[64];
                auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
                return std::string(buffer, ec == std::errc() ? end : buffer);
            }
        },
        value);
}

std::string PrefsFile::Write(const PrefsTable& table) {
    std::string out;
    bool first = true;
    for (const auto& [key, value] : table) {
        // The skip comes before the joint, and the flag is cleared only by a record that is
        // written, so a left-out entry leaves no stray joint behind.
        if (!Writable(value)) continue;
        if (!first) out.append(RECORD_JOINT);
        first = false;
        // A record reads, for example, LevelStar-7 : 3 : System.Int32. The type name goes in raw,
        // which is why Writable has to approve it first.
        out.append(Escape(key)).append(FIELD_JOINT).append(Escape(ValueText(value))).append(FIELD_JOINT).append(TypeName(value));
    }
    return out;
}

PrefsTable PrefsFile::Read(std::string_view text) {
    PrefsTable table;
    // One line end, LF or CR LF, is dropped; left in place it would become part of the last
    // record's type name and make a known type unknown.
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    }
    if (text.empty()) return table;

    LogBudget complaints("PlayerPrefs: records with a fault");
    for (std::string_view piece : SplitAt(text, RECORD_JOINT)) {
        // A joint at the end of the text, or two in a row, leaves an empty piece, which is passed
        // over without a complaint.
        if (piece.empty()) continue;
        auto fields = SplitAt(piece, FIELD_JOINT);
        if (fields.size() < 3) {
            complaints.Warning([&] {
                return "PlayerPrefs: skipped a record with " + std::to_string(fields.size()) +
                       " field(s) instead of 3: " + Quoted(piece);
            });
            continue;
        }
        std::string key = Unescape(fields[0]);
        if (fields.size() > 3)
            complaints.Warning([&] {
                return "PlayerPrefs: the record of key " + Quoted(key) + " has " + std::to_string(fields.size()) +
                       " fields; only the first 3 are used";
            });
        std::string valueText = Unescape(fields[1]);
        PrefsValue value;
        // The skip happens before the table is touched: if a key's second record is bad, the value
        // from its first one stays.
        if (!Convert(valueText, fields[2], value)) {
            complaints.Warning([&] {
                return "PlayerPrefs: skipped key " + Quoted(key) + ": " + Quoted(valueText) + " is not a " +
                       std::string(fields[2]);
            });
            continue;
        }
        if (std::holds_alternative<UnknownPrefsValue>(value))
            complaints.Write(Log::Level::Error, [&] {
                return "PlayerPrefs: unknown type " + Quoted(fields[2]) + " for key " + Quoted(key) +
                       "; the key is kept without a usable value";
            });
        if (table.contains(key))
            complaints.Warning([&] {
                return "PlayerPrefs: key " + Quoted(key) + " appears more than once; the last record is used";
            });
        table[key] = std::move(value);
    }
    complaints.Finish();
    return table;
}
