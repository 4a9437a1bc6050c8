#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Every text the player reads passes through here, asked for by its English text (the message
// id): the chosen language's translation comes back, or the English text itself where there is
// none. Numbers go in through placeholders, "{0}", "{1}", so a translation can move them.
class Catalogue {
public:
    static std::string Text(std::string_view english);
    // A text that counts something: the language's plural form for n ("1 MOVE", "9 MOVES").
    static std::string Text(std::string_view englishOne, std::string_view englishMany, long n);
    // The text with "{0}", "{1}", … replaced by the arguments in order.
    static std::string Format(std::string_view text, std::initializer_list<std::string_view> arguments);
};
