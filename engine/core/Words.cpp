#include "engine/core/Words.h"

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
