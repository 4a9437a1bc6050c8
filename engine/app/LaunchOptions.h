#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line: see README for the flags.
struct LaunchOptions {
    bool headless = false;
    std::optional<std::string> script;  // a file, or "-" for standard input
    std::optional<std::uint32_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> scene;
    std::optional<int> level;
    std::optional<std::string> assets;
    std::optional<std::string> replay;  // a recorded attempt to play

    // Parses argv; on a bad flag, returns nothing and sets `error`.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string& error);
};
