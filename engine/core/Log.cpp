/*
 * Keeps log lines in a vector in memory and copies them to stderr while echo is on. Info, Warning
 * and Error go through Write, which shortens the text with Bounded and trims the store. TakeNew
 * hands out what came after the shared index takenUpTo, so each line has one taker, while Lines
 * and Contains look at the store without moving that index.
 */
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace {
std::vector<Log::Line> lines;
std::size_t takenUpTo = 0;
bool echo = true;

const char* LevelName(Log::Level level) {
    switch (level) {
    case Log::Level::Info: return "info";
    case Log::Level::Warning: return "warning";
    case Log::Level::Error: return "error";
    }
    return "";
}

// The text up to the limit, never in the middle of a UTF-8 character, and how much was left out.
std::string Bounded(std::string_view text) {
    if (text.size() <= Log::MAX_LINE_BYTES) return std::string(text);
    // text[cut] exists here because the text is longer than the limit. The loop steps back from
    // continuation bytes to the start of a character.
    std::size_t cut = Log::MAX_LINE_BYTES;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size() - cut) + " more bytes)";
}
}

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Warning(std::string_view text) { Write(Level::Warning, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }


void Log::Write(Level level, std::string_view text) {
    if (lines.size() >= 2 * MAX_LINES) {
        lines.erase(lines.begin(), lines.begin() + std::ptrdiff_t(MAX_LINES));
        // The index moves with the lines: 3990 becomes 1990. At 1500 it becomes 0, and the 500
        // untaken lines among those dropped never reach TakeNew.
        takenUpTo = takenUpTo > MAX_LINES ? takenUpTo - MAX_LINES : 0;
    }
    lines.push_back({level, Bounded(text)});
    const std::string& line = lines.back().text;
    if (echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

const std::vector<Log::Line>& Log::Lines() { return lines; }

std::vector<std::string> Log::TakeNew() {
    std::vector<std::string> out;
    for (; takenUpTo < lines.size(); ++takenUpTo) out.push_back(lines[takenUpTo].text);
    return out;
}

bool Log::Contains(std::string_view text) {
    for (const auto& line : lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    lines.clear();
    takenUpTo = 0;
}

void Log::SetEchoToStderr(bool on) { echo = on; }
