#pragma once

#include <string>
#include <string_view>

// UTF-8 to code points and back; a byte that does not start a well-formed sequence reads as '?'.
namespace Utf8 {
std::u32string Decode(std::string_view utf8);
void Append(std::string& out, char32_t c);
}
