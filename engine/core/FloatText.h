#pragma once

#include <string>
#include <string_view>

// Floats as text in the C locale, the same on every standard library: the shortest text that reads
// back as the same number, and a strict reader (the whole text, no spaces, no plus sign, no hex).
class FloatText {
public:
    static std::string Shortest(float value);
    static bool Parse(std::string_view text, float& out);
};
