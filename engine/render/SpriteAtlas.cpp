#include "engine/render/SpriteAtlas.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"

namespace {
std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
std::set<std::string, std::less<>> loadedAtlases;
std::set<std::string, std::less<>> reportedMissing;
}

bool SpriteAtlas::Load(const std::string& atlasName) {
    if (loadedAtlases.count(atlasName)) return true;
    std::ifstream manifest(Resources::BakedPath(atlasName + ".atlas"));
    if (!manifest) {
        Log::Error("Cannot read the atlas " + atlasName);
        return false;
    }
    int texture = int(loadedAtlases.size());
    for (std::string line; std::getline(manifest, line);) {
        std::istringstream fields(line);
        auto sprite = std::make_unique<Sprite>();
        if (!(fields >> sprite->name >> sprite->x >> sprite->y >> sprite->width >> sprite->height >> sprite->pivot.x >>
              sprite->pivot.y >> sprite->pixelsPerUnit))
            continue;
        sprite->texture = texture;
        std::string key = sprite->name;
        sprites[key] = std::move(sprite);
    }
    loadedAtlases.insert(atlasName);
    return true;
}

const Sprite* SpriteAtlas::Find(std::string_view spriteName) {
    auto it = sprites.find(spriteName);
    if (it != sprites.end()) return it->second.get();
    if (reportedMissing.insert(std::string(spriteName)).second) Log::Warning("No sprite named " + std::string(spriteName));
    return nullptr;
}

void SpriteAtlas::Clear() {
    sprites.clear();
    loadedAtlases.clear();
    reportedMissing.clear();
}
