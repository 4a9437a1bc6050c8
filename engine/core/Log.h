#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The engine's log: every line goes to stderr (unless echo is off) and to an in-memory sink that
// tests and the console read. A line is cut at MAX_LINE_BYTES, and the sink keeps the last lines
// only: between MAX_LINES and twice that many.
class Log {
public:
    static constexpr std::size_t MAX_LINE_BYTES = 4096;
    static constexpr std::size_t MAX_LINES = 2000;

    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(Level level, std::string_view text);

    static const std::vector<Line>& Lines();
    // The texts written since the previous call.
    static std::vector<std::string> TakeNew();
    static bool Contains(std::string_view text);
    static void Clear();
    static void SetEchoToStderr(bool echo);
};
