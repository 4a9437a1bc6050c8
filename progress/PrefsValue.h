#pragma once

#include <cstdint>
#include <string>
#include <variant>

// A value whose type name the store does not know. It is kept as it was read, so a flush writes
// it back unchanged, but no typed read can use it.
struct UnknownPrefsValue {
    std::string text;
    std::string typeName;
    bool operator==(const UnknownPrefsValue&) const = default;
};

// One stored value: the game uses 32-bit ints and bools; the file also carries strings, 32-bit
// floats and 64-bit ints.
using PrefsValue = std::variant<std::int32_t, bool, std::string, float, std::int64_t, UnknownPrefsValue>;
