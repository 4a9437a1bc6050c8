#pragma once

#include <string_view>
#include <vector>

// The words of a text: what lies between spaces, tabs and line ends.
std::vector<std::string_view> Words(std::string_view text);
// The lines of a text, split at '\n' and empty ones kept, so that they can be numbered; a text
// that ends in '\n' has no empty line after it.
std::vector<std::string_view> Lines(std::string_view text);
