#pragma once

#include <string_view>
#include <vector>

// The words of a text: what lies between spaces, tabs and line ends.
std::vector<std::string_view> Words(std::string_view text);
