#include "engine/core/Log.h"

#include <cstdio>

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
}

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Warning(std::string_view text) { Write(Level::Warning, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

void Log::Write(Level level, std::string_view text) {
    lines.push_back({level, std::string(text)});
    if (echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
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
