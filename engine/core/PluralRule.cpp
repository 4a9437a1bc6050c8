/*
 * Turns a Plural-Forms value into a tree of nodes and walks that tree for each number. Parse cuts
 * the two fields out of the header, checks the number of forms and gives the expression to Parser,
 * whose methods call each other from the loosest operator to the tightest. FormFor then evaluates
 * the tree and clamps the result, so a caller can use it as an index. The default constructor
 * builds its rule through the same parser.
 */
#include "engine/core/PluralRule.h"

#include <algorithm>
#include <cctype>
#include <string>

struct PluralRule::Node {
    // The operator decides which children are set: none for "n" and "#", a alone for "!", all
    // three for "?:", and a and b for the rest.
    std::string op;  // "n", "#" for a number, "?:", or the operator
    long value = 0;
    std::unique_ptr<Node> a, b, c;

    // Comparisons and logic give 0 or 1 as in C, so a rule such as "n != 1" is itself a form
    // number. For "n%10==1 && n%100!=11 ? 0 : 1", 21 gives form 0, and 11 gives form 1.
    long Eval(long n) const {
        if (op == "n") return n;
        if (op == "#") return value;
        if (op == "?:") return a->Eval(n) ? b->Eval(n) : c->Eval(n);
        if (op == "!") return !a->Eval(n);
        long x = a->Eval(n);
        // The right side is evaluated only when the left has not settled the answer, as in C.
        if (op == "||") return x || b->Eval(n);
        if (op == "&&") return x && b->Eval(n);
        long y = b->Eval(n);
        if (op == "==") return x == y;
        if (op == "!=") return x != y;
        if (op == "<") return x < y;
        if (op == "<=") return x <= y;
        if (op == ">") return x > y;
        if (op == ">=") return x >= y;
        if (op == "+") return x + y;
        if (op == "-") return x - y;
        if (op == "*") return x * y;
        // A rule that divides by zero is broken; it picks the first form rather than crash.
        if (op == "/") return y ? x / y : 0;
        if (op == "%") return y ? x % y : 0;
        return 0;
    }
};

namespace {
using Node = PluralRule::Node;
using NodePtr = std::unique_ptr<Node>;

// Recursive descent over a view of the text, which must outlive the parser. The nodes own their
// strings, so the tree does not depend on the text. A method that returns null has left its reason
// in fail, and the first reason is the one kept.
class Parser {
public:
    explicit Parser(std::string_view text) : s(text) {}

    NodePtr Whole(std::string& error) {
        NodePtr node = Ternary();
        Skip();
        // Text left over is reported only after a successful parse; otherwise the earlier reason
        // stands.
        if (node && at < s.size()) fail = "unexpected \"" + std::string(s.substr(at, 8)) + "\"";
        if (!fail.empty()) {
            error = fail;
            return nullptr;
        }
        return node;
    }

private:
    void Skip() {
        while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    }
    // Moves past the token only on a match; on a refusal just the white space before it is
    // consumed, so callers can try one token after another.
    bool Take(std::string_view token) {
        Skip();
        if (s.substr(at, token.size()) != token) return false;
        // "<" must not swallow the first half of "<=", nor "!" of "!=".
        if (token.size() == 1 && at + 1 < s.size() && s[at + 1] == '=' && std::string_view("<>!=").find(token[0]) != std::string_view::npos)
            return false;
        at += token.size();
        return true;
    }
    static NodePtr Binary(std::string op, NodePtr a, NodePtr b) {
        auto node = std::make_unique<Node>();
        node->op = std::move(op);
        node->a = std::move(a);
        node->b = std::move(b);
        return node;
    }
    NodePtr Ternary() {
        NodePtr condition = Or();
        if (!condition || !Take("?")) return condition;
        // Both branches are parsed as whole ternaries, so "a ? 0 : b ? 1 : 2" nests to the right
        // without parentheses.
        NodePtr yes = Ternary();
        if (!Take(":")) {
            if (fail.empty()) fail = "a \"?\" without its \":\"";
            return nullptr;
        }
        NodePtr no = Ternary();
        if (!yes || !no) return nullptr;
        auto node = Binary("?:", std::move(condition), std::move(yes));
        node->c = std::move(no);
        return node;
    }
    // One level of left-associative operators: next parses the operands, which bind tighter. Each
    // match wraps the tree so far as the left child, so "n-2-1" becomes (n-2)-1. It ends at the
    // first token that is not one of ops and leaves it for the caller.
    template <typename Next>
    NodePtr Chain(std::initializer_list<std::string_view> ops, Next next) {
        NodePtr left = (this->*next)();
        while (left) {
            bool matched = false;
            for (std::string_view op : ops) {
                if (!Take(op)) continue;
                NodePtr right = (this->*next)();
                if (!right) return nullptr;
                left = Binary(std::string(op), std::move(left), std::move(right));
                matched = true;
                break;
            }
            if (!matched) break;
        }
        return left;
    }
    NodePtr Or() { return Chain({"||"}, &Parser::And); }
    NodePtr And() { return Chain({"&&"}, &Parser::Equality); }
    NodePtr Equality() { return Chain({"==", "!="}, &Parser::Relation); }
    NodePtr Relation() { return Chain({"<=", ">=", "<", ">"}, &Parser::Sum); }
    NodePtr Sum() { return Chain({"+", "-"}, &Parser::Product); }
    NodePtr Product() { return Chain({"*", "/", "%"}, &Parser::Unary); }
    // "!" applies to the nearest operand only: "!n == 1" is read as (!n) == 1.
    NodePtr Unary() {
        if (Take("!")) {
            NodePtr inner = Unary();
            return inner ? Binary("!", std::move(inner), nullptr) : nullptr;
        }
        return Primary();
    }
    NodePtr Primary() {
        Skip();
        if (Take("(")) {
            // Parentheses start again at the loosest level, so a full ternary may stand inside
            // them.
            NodePtr inner = Ternary();
            if (inner && !Take(")")) {
                fail = "a \"(\" without its \")\"";
                return nullptr;
            }
            return inner;
        }
        auto node = std::make_unique<Node>();
        if (at < s.size() && s[at] == 'n') {
            ++at;
            node->op = "n";
            return node;
        }
        if (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) {
            node->op = "#";
            // The limit keeps value from overflowing. Of "12345678" it reads 1234567 and leaves
            // the "8", which Whole then reports as unexpected.
            while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])) && node->value < 1000000)
                node->value = node->value * 10 + (s[at++] - '0');
            return node;
        }
        if (fail.empty()) fail = at < s.size() ? "unexpected \"" + std::string(1, s[at]) + "\"" : "the expression ends early";
        return nullptr;
    }

    std::string_view s;
    std::size_t at = 0;
    std::string fail;
};

// The value after "name=" in "nplurals=2; plural=(n != 1);", up to its ';' (or the end).
std::string_view Field(std::string_view header, std::string_view name) {
    for (std::size_t at = header.find(name); at != std::string_view::npos; at = header.find(name, at + 1)) {
        // A search for "plural" first hits the inside of "nplurals"; the letter before it rules
        // that hit out.
        bool wordStart = at == 0 || !std::isalnum(static_cast<unsigned char>(header[at - 1]));
        std::size_t eq = at + name.size();
        while (eq < header.size() && header[eq] == ' ') ++eq;
        if (!wordStart || eq >= header.size() || header[eq] != '=') continue;
        std::size_t end = header.find(';', eq);
        return header.substr(eq + 1, end == std::string_view::npos ? std::string_view::npos : end - eq - 1);
    }
    return {};
}
}

PluralRule::PluralRule() {
    std::string unused;
    root = Parser("n != 1").Whole(unused);
}
PluralRule::~PluralRule() = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

std::unique_ptr<PluralRule> PluralRule::Parse(std::string_view header, std::string& error) {
    std::string_view forms = Field(header, "nplurals"), expression = Field(header, "plural");
    int count = 0;
    for (char c : forms) {
        if (c == ' ') continue;
        // Checking count before the next digit is added stops a long row of digits before it can
        // overflow.
        if (!std::isdigit(static_cast<unsigned char>(c)) || count > 10) {
            count = 0;
            break;
        }
        count = count * 10 + (c - '0');
    }
    if (count < 1 || count > 10) {
        error = "nplurals is not a number from 1 to 10";
        return nullptr;
    }
    if (expression.empty()) {
        error = "no plural expression";
        return nullptr;
    }
    NodePtr root = Parser(expression).Whole(error);
    if (!root) return nullptr;
    // The new rule starts with the default tree, which the parsed one replaces along with its
    // count.
    auto rule = std::make_unique<PluralRule>();
    rule->count = count;
    rule->root = std::move(root);
    return rule;
}

int PluralRule::FormFor(long n) const {
    // A rule that was moved from has no tree and falls back to the default choice.
    long form = root ? root->Eval(n) : (n != 1);
    // count is at least 1, so the bounds are in order. With 2 forms, a result of 5 gives form 1
    // and a negative one gives form 0.
    return int(std::clamp<long>(form, 0, count - 1));
}
