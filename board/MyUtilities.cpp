/*
 * Turns tab-separated text into a rectangular grid of integers. ParseFile loads the text and hands
 * it to ParseText, which splits it into lines and cells and reads each cell with ParseCell. The
 * split parts are views, so the text must stay alive until the grid is filled.
 */
#include "MyUtilities.h"

#include <cctype>
#include <charconv>
#include <string>

#include "engine/core/LogBudget.h"
#include "engine/core/Resources.h"

namespace {
// The loop runs one past the last character, so the end of the text closes the final part. With
// dropEmpty the empty part inside a CRLF vanishes; without it, two tabs in a row keep an empty
// cell between them.
std::vector<std::string_view> Split(std::string_view text, auto isSeparator, bool dropEmpty) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isSeparator(text[i])) continue;
        std::string_view part = text.substr(start, i - start);
        if (!part.empty() || !dropEmpty) parts.push_back(part);
        start = i + 1;
    }
    return parts;
}

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}

int MyUtilities::ParseCell(std::string_view cell) {
    while (!cell.empty() && IsBlank(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && IsBlank(cell.back())) cell.remove_suffix(1);
    bool negative = false;
    if (!cell.empty() && (cell.front() == '+' || cell.front() == '-')) {
        negative = cell.front() == '-';
        cell.remove_prefix(1);
    }
    // from_chars accepts a minus sign of its own, so without the digit test --5 would read as 5.
    if (cell.empty() || !std::isdigit(static_cast<unsigned char>(cell.front()))) return -1;
    // Parsed as a wider magnitude so that -2147483648 still fits.
    long long magnitude = 0;
    auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), magnitude);
    // The whole cell must be used up: 12a stops at the a and is refused.
    if (error != std::errc() || end != cell.data() + cell.size()) return -1;
    long long value = negative ? -magnitude : magnitude;
    if (value < -2147483648LL || value > 2147483647LL) return -1;
    return int(value);
}

std::vector<std::vector<int>> MyUtilities::ParseText(std::string_view text, int arrayLength) {
    std::size_t width = arrayLength > 0 ? std::size_t(arrayLength) : 0;
    auto lines = Split(text, [](char c) { return c == '\r' || c == '\n'; }, true);
    std::vector<std::vector<int>> grid(lines.size(), std::vector<int>(width, 0));
    LogBudget misformed("Misformed lines");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto cells = Split(lines[i], [](char c) { return c == '\t'; }, false);
        if (cells.size() != width) misformed.Warning([&] { return "Misforned input on line " + std::to_string(i + 1); });
        // With a width of 3, the cells 4, empty, x and 9 give 4, -1, -1, and the 9 is dropped. An
        // empty cell thus differs from a missing one, which stays 0.
        for (std::size_t j = 0; j < cells.size() && j < width; ++j) grid[i][j] = ParseCell(cells[j]);
    }
    misformed.Finish();
    return grid;
}

std::vector<std::vector<int>> MyUtilities::ParseFile(const std::string& filename, int arrayLength, bool* found) {
    auto text = Resources::LoadText(filename);
    if (found) *found = text.has_value();
    // A missing resource and a text without lines both give an empty grid; only found tells them
    // apart.
    if (!text) return {};
    return ParseText(*text, arrayLength);
}
