#pragma once

#include <optional>
#include <string>
#include <vector>

// The data folder: text resources by path ("MapData/LevelData-12" is MapData/LevelData-12.txt
// under the text root) and files baked at build time (atlases, font) in its baked/ folder.
class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& path);
    // A whole file's bytes; nothing when it is missing or a read fails part-way.
    static std::optional<std::string> ReadFile(const std::string& path);
    // The data folder for both: its text at the root, its baked files in baked/.
    static void UseDataDir(const std::string& directory);
    // The text root alone (a folder of level data replacing the data folder's).
    static void SetRoot(std::string directory);
    static const std::string& root();
    static std::string BakedPath(const std::string& file);

    // Where an app keeps its data beside its executable: data/ in a build tree, and
    // ../share/<app>/ when installed. Empty when the executable's folder is unknown.
    static std::vector<std::string> DataDirCandidates(const std::string& app);
    // The first candidate that holds every one of `entries`.
    static std::optional<std::string> FindDataDir(const std::vector<std::string>& candidates,
                                                  const std::vector<std::string>& entries);
};
