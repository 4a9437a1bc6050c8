/*
 * Cuts a text into words or lines as views into the caller's characters, so the results hold only
 * while that text lives.
 */
#include "engine/core/Words.h"

#include <algorithm>

std::vector<std::string_view> Words(std::string_view text) {
    constexpr std::string_view SPACE = " \t\r\n\v\f";
    std::vector<std::string_view> words;
    for (std::size_t start = text.find_first_not_of(SPACE); start != std::string_view::npos;) {
        std::size_t end = text.find_first_of(SPACE, start);
        words.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        start = end == std::string_view::npos ? end : text.find_first_not_of(SPACE, end);
    }
    return words;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    // For "a\n\nb" the starts are 0, 2 and 3, giving "a", "" and "b"; for "a\n" the second start
    // is 2, the size, and the loop ends.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
