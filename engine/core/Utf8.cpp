/*
 * Converts between UTF-8 bytes and code points: Decode reads a whole string, and Append adds one
 * character to the end of out.
 */
#include "engine/core/Utf8.h"

std::u32string Utf8::Decode(std::string_view utf8) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char b = byte(i);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The leading bits tell how many bytes follow; 0 marks a byte that cannot start a
        // character.
        std::size_t extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 0;
        // Keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F, so c
        // goes from 0x2 to 0x82 to 0x20AC.
        char32_t c = b & (0x3Fu >> extra);
        bool valid = extra > 0 && i + extra < utf8.size();
        for (std::size_t k = 1; valid && k <= extra; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (byte(i + k) & 0x3Fu);
        }
        if (!valid) {
            out.push_back(U'?');
            // Only one byte is skipped, so a good character right after a broken one is still
            // decoded.
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        // 0xE9 becomes C3 A9: the upper bits go in the lead byte, the low six in the next.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}
