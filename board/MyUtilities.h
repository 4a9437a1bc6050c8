#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reads the game's TAB-separated tables of integers (level maps and level settings).
class MyUtilities {
public:
    // One row per non-empty line (CR, LF and CRLF all end a line), exactly arrayLength cells a row:
    // missing cells stay 0, surplus ones are ignored, a cell that is no integer reads -1. A line of
    // another length is logged. `found`, when given, tells whether the resource exists.
    static std::vector<std::vector<int>> ParseFile(const std::string& filename, int arrayLength, bool* found = nullptr);
    // The same on a text already loaded.
    static std::vector<std::vector<int>> ParseText(std::string_view text, int arrayLength);
    // A signed decimal integer with optional surrounding blanks; -1 when it is none.
    static int ParseCell(std::string_view cell);
};
