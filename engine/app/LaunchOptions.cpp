#include "engine/app/LaunchOptions.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Every flag but --headless takes a value.
constexpr const char* VALUE_FLAGS[] = {"--script", "--seed", "--data-dir", "--scene", "--level", "--assets", "--replay"};

// A script that is a folder, a pipe or unreadable would run nothing and still end with success.
std::string ScriptProblem(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "--script " + path + ": " + std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return "--script " + path + " is not a regular file";
    if (!std::ifstream(path)) return "--script " + path + " cannot be read";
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
            error = flag.rfind("--", 0) == 0 ? "unknown flag " + flag : "unknown argument " + flag;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--script") {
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
        } else if (flag == "--assets") {
            options.assets = value;
        } else {
            options.replay = value;
        }
    }
    return options;
}
