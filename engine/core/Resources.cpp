#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace {
std::string rootDir = CHAINLINGS_ASSET_DIR;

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
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (!IsSafeRelative(path)) {
        Log::Warning("Refused resource path \"" + path + "\"");
        return std::nullopt;
    }
    std::ifstream in(rootDir + "/" + path + ".txt", std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Resources::SetRoot(std::string directory) { rootDir = std::move(directory); }
const std::string& Resources::root() { return rootDir; }
std::string Resources::BakedPath(const std::string& file) { return std::string(CHAINLINGS_BAKED_DIR) + "/" + file; }
