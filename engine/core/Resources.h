#pragma once

#include <optional>
#include <string>

// Text resources by path: "MapData/LevelData-12" is MapData/LevelData-12.txt under the root.
class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& path);
    static void SetRoot(std::string directory);
    static const std::string& root();
    // Files baked at build time (atlases, font).
    static std::string BakedPath(const std::string& file);
};
