/*
 * Finds the data folder and reads files from it. DataDirCandidates and FindDataDir choose a
 * folder, and UseDataDir stores it as two shared paths, one for text and one for baked files.
 * LoadText checks a resource path, adds ".txt" and reads below the text root, while ReadFile opens
 * the path exactly as given. Until a folder is set, paths are relative to the working directory.
 */
#include "engine/core/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
std::string rootDir;
std::string bakedDir;

// Compares whole path components, so "a/../b" is refused and "a..b" passes. Empty paths, a leading
// slash and backslashes are refused too.
bool IsSafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// An unset folder leaves the path relative, never rooted at "/".
std::string Join(const std::string& directory, const std::string& file) {
    return directory.empty() ? file : (fs::path(directory) / file).string();
}
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (!IsSafeRelative(path)) {
        Log::Warning("Refused resource path \"" + path + "\"");
        return std::nullopt;
    }
    std::string file = Join(rootDir, path + ".txt");
    auto text = ReadFile(file);
    std::error_code error;
    // A missing file is left to the caller without a log line; one that exists but gave no text is
    // worth a warning.
    if (!text && fs::exists(file, error)) Log::Warning("Cannot read resource \"" + path + "\"");
    return text;
}

std::optional<std::string> Resources::ReadFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    // A read that fails part-way (an I/O error, a folder of that name) must not pass for a short file.
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return text;
}

void Resources::UseDataDir(const std::string& directory) {
    rootDir = directory;
    bakedDir = Join(directory, "baked");
}

// Leaves bakedDir alone, so baked files still come from the folder given to UseDataDir. A later
// UseDataDir replaces both.
void Resources::SetRoot(std::string directory) { rootDir = std::move(directory); }
const std::string& Resources::root() { return rootDir; }
std::string Resources::BakedPath(const std::string& file) { return Join(bakedDir, file); }

// SDL_GetBasePath needs no SDL_Init.
std::vector<std::string> Resources::DataDirCandidates(const std::string& app) {
    char* raw = SDL_GetBasePath();
    if (!raw) {
        Log::Warning(std::string("Cannot tell the executable's folder: ") + SDL_GetError());
        return {};
    }
    fs::path base = raw;
    // SDL allocated the string, so SDL_free releases it once the path holds a copy.
    SDL_free(raw);
    // From /opt/game/bin/ these are /opt/game/bin/data and, for an app named "app",
    // /opt/game/share/app.
    return {(base / "data").lexically_normal().string(),
            (base / ".." / "share" / app).lexically_normal().string()};
}

std::optional<std::string> Resources::FindDataDir(const std::vector<std::string>& candidates,
                                                  const std::vector<std::string>& entries) {
    for (const auto& candidate : candidates) {
        std::error_code error;
        // The error code keeps exists from throwing, so a folder that cannot be examined counts as
        // incomplete. With no entries, the first candidate wins.
        bool complete = std::all_of(entries.begin(), entries.end(), [&](const std::string& entry) {
            return fs::exists(fs::path(candidate) / entry, error);
        });
        if (complete) return candidate;
    }
    return std::nullopt;
}
