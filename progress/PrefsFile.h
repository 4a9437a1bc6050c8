#pragma once

#include <map>
#include <string>
#include <string_view>

#include "PrefsValue.h"

using PrefsTable = std::map<std::string, PrefsValue>;

// The save file's text: one line of records "key : value : type" joined by " ; ", with "\", ";"
// and ":" escaped in keys and values so that the joints never occur inside them.
class PrefsFile {
public:
    static std::string Write(const PrefsTable& table);
    // Damaged records are logged and skipped; the file never makes this fail.
    static PrefsTable Read(std::string_view text);

    static std::string Escape(std::string_view text);
    static std::string Unescape(std::string_view text);
    static std::string TypeName(const PrefsValue& value);
    static std::string ValueText(const PrefsValue& value);
};
