#include "engine/core/Catalogue.h"

#include <vector>

std::string Catalogue::Text(std::string_view english) { return std::string(english); }

std::string Catalogue::Text(std::string_view englishOne, std::string_view englishMany, long n) {
    return std::string(n == 1 ? englishOne : englishMany);
}

std::string Catalogue::Format(std::string_view text, std::initializer_list<std::string_view> arguments) {
    std::vector<std::string_view> args(arguments);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t close = text.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                size_t index = 0;
                bool digits = true;
                for (size_t j = i + 1; j < close; ++j) {
                    if (text[j] < '0' || text[j] > '9') { digits = false; break; }
                    index = index * 10 + size_t(text[j] - '0');
                }
                if (digits && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}
