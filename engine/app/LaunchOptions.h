#pragma once

#include <array>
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
    std::optional<std::string> language;  // instead of the saved choice or the device's
    struct Size {
        int width = 0, height = 0;
    };
    std::optional<Size> screen;  // the screen's size in pixels: the window's, or a headless run's
    std::optional<std::array<int, 4>> safeInsets;  // top, right, bottom, left, in pixels, as CSS orders them

    // Parses argv; on a bad flag, returns nothing and sets `error`.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string& error);
};
