/*
 * Turns the argument list into a LaunchOptions, or into an error text and no options at the first
 * argument it can't accept. Parse walks the list once, taking a flag and, except for --headless,
 * the argument after it; small helpers check the values that have a form of their own. An optional
 * field whose flag is absent stays empty, so a caller can tell "not given" from any given value. A
 * flag given twice keeps the later value.
 */
#include "engine/app/LaunchOptions.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // from_chars takes no leading space or plus and stops at the first character it can't use.
    // Requiring the whole text to be used rejects "12abc"; an empty text or a number too large for
    // T fails through ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Every flag but --headless takes a value.
constexpr const char* VALUE_FLAGS[] = {"--script", "--seed",   "--data-dir", "--scene",      "--level",
                                       "--assets", "--replay", "--screen",   "--safe-insets", "--language"};

// The largest screen side a launch may ask for: bigger is a typo, and its pixels would not fit in memory.
constexpr int MAX_SCREEN_SIDE = 8192;

// "390x844": two whole numbers from 1 to MAX_SCREEN_SIDE.
std::optional<LaunchOptions::Size> ParseScreen(const std::string& text) {
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    LaunchOptions::Size size;
    // In "390x844" the x is at 3, so the parts are "390" and "844". A second x would end up in the
    // height's text and fail there.
    if (!ParseNumber(text.substr(0, x), size.width) || !ParseNumber(text.substr(x + 1), size.height)) return std::nullopt;
    if (size.width < 1 || size.height < 1 || size.width > MAX_SCREEN_SIDE || size.height > MAX_SCREEN_SIDE)
        return std::nullopt;
    return size;
}

// "47,0,34,0": four whole numbers from 0 to MAX_SCREEN_SIDE.
std::optional<std::array<int, 4>> ParseInsets(const std::string& text) {
    std::array<int, 4> insets{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < insets.size(); ++i) {
        // The first three numbers end at a comma, the last at the end of the text. A fifth number
        // therefore fails: "1,2,3,4,5" leaves "4,5" for the last one.
        std::size_t end = i + 1 < insets.size() ? text.find(',', start) : text.size();
        if (end == std::string::npos || !ParseNumber(text.substr(start, end - start), insets[i])) return std::nullopt;
        if (insets[i] < 0 || insets[i] > MAX_SCREEN_SIDE) return std::nullopt;
        start = end + 1;
    }
    return insets;
}

// A script that is a folder, a pipe or unreadable would run nothing and still end with success.
std::string ScriptProblem(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &st) != 0) return "--script " + path + ": " + std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return "--script " + path + " is not a regular file";
    if (::access(path.c_str(), R_OK) != 0) return "--script " + path + " cannot be read";
    return {};
}

bool TakesValue(const std::string& flag) {
    return std::find(std::begin(VALUE_FLAGS), std::end(VALUE_FLAGS), flag) != std::end(VALUE_FLAGS);
}
}

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--headless") {
            options.headless = true;
            continue;
        }
        if (!TakesValue(flag)) {
            // rfind from position 0 can match only at the very start, so this tests for a leading
            // "--".
            error = flag.rfind("--", 0) == 0 ? "unknown flag " + flag : "unknown argument " + flag;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--script") {
            // Standard input has no path to check; for a file, an empty text from ScriptProblem
            // means it can be used.
            if (value != "-" && !(error = ScriptProblem(value)).empty()) return std::nullopt;
            options.script = value;
        } else if (flag == "--seed") {
            std::uint32_t seed = 0;
            if (!ParseNumber(value, seed)) return error = "--seed takes a whole number", std::nullopt;
            options.seed = seed;
        } else if (flag == "--data-dir") {
            options.dataDir = value;
        } else if (flag == "--scene") {
            options.scene = value;
        } else if (flag == "--level") {
            int level = 0;
            if (!ParseNumber(value, level)) return error = "--level takes a whole number", std::nullopt;
            options.level = level;
        } else if (flag == "--language") {
            options.language = value;
        } else if (flag == "--assets") {
            options.assets = value;
        } else if (flag == "--screen") {
            options.screen = ParseScreen(value);
            if (!options.screen) return error = "--screen takes WIDTHxHEIGHT in pixels, e.g. 390x844", std::nullopt;
        } else if (flag == "--safe-insets") {
            options.safeInsets = ParseInsets(value);
            if (!options.safeInsets) return error = "--safe-insets takes TOP,RIGHT,BOTTOM,LEFT in pixels, e.g. 47,0,34,0", std::nullopt;
        } else {
            // Only --replay gets here, because TakesValue let the flag through and the other value
            // flags have branches above. A flag added to VALUE_FLAGS needs its own branch, or its
            // value ends up in replay.
            options.replay = value;
        }
    }
    return options;
}
