#pragma once

#include <memory>
#include <string>
#include <string_view>

// The plural choice of a gettext catalogue: the C expression of its Plural-Forms header
// ("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);"), parsed once and evaluated for each
// count. It knows n, whole numbers, ?:, ||, &&, ==, !=, <, <=, >, >=, +, -, *, /, %, ! and
// parentheses: all that the rules of gettext's languages use.
class PluralRule {
public:
    // English's rule: two forms, the first for 1.
    PluralRule();
    ~PluralRule();
    PluralRule(PluralRule&&) noexcept;
    PluralRule& operator=(PluralRule&&) noexcept;

    // The rule of a Plural-Forms value; nothing, with `error` set, when it does not parse.
    static std::unique_ptr<PluralRule> Parse(std::string_view header, std::string& error);

    int forms() const { return count; }
    // The form for n, always below forms().
    int FormFor(long n) const;

    struct Node;

private:
    int count = 2;
    std::unique_ptr<Node> root;
};
