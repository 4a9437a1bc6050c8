/*
 * Converts floats to text and back in one of two ways, by what the standard library offers:
 * to_chars and from_chars, or printf and strtof held to the same strict rules.
 */
#include "engine/core/FloatText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <version>

// The browser build's older libc++ converts only integers with <charconv>.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::string FloatText::Shortest(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

// A number followed by other text may already have changed out when this returns false.
bool FloatText::Parse(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && stop == end && !text.empty();
}
#else
std::string FloatText::Shortest(float value) {
    char buffer[64];
    // Nine significant digits are enough for any float to read back unchanged; 0.725f already
    // stops at three.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

bool FloatText::Parse(std::string_view text, float& out) {
    if (text.empty() || text.size() > 64) return false;
    // strtof would accept these: leading spaces, a plus sign and hex.
    for (char c : text)
        if (c == ' ' || c == '\t' || c == '\n' || c == '+' || c == 'x' || c == 'X') return false;
    std::string copy(text);
    char* stop = nullptr;
    float value = std::strtof(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size()) return false;
    out = value;
    return true;
}
#endif
