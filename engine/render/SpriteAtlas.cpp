#include "engine/render/SpriteAtlas.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Resources.h"
#include "engine/render/PngFile.h"
#include "engine/render/Sprite.h"

namespace {
struct LoadedAtlas {
    std::string name;
    int texture = -1;
    std::vector<const Sprite*> sprites;
};

std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
std::vector<LoadedAtlas> atlases;
std::map<int, RgbaImage> pictures;
std::set<std::string, std::less<>> reportedMissing;
// Never reused, so a texture made from a cleared atlas can never stand in for a new one.
int nextTexture = 0;
}

bool SpriteAtlas::Load(const std::string& atlasName) {
    std::string manifest = Resources::BakedPath(atlasName + ".atlas");
    return LoadFrom(manifest.substr(0, manifest.rfind('/')), atlasName);
}

bool SpriteAtlas::LoadFrom(const std::string& directory, const std::string& atlasName) {
    for (const auto& a : atlases)
        if (a.name == atlasName) return true;
    std::ifstream manifest(directory + "/" + atlasName + ".atlas");
    if (!manifest) {
        Log::Error("Cannot read the atlas " + atlasName);
        return false;
    }
    auto picture = PngFile::Read(directory + "/" + atlasName + ".png");
    if (!picture) return false;

    LoadedAtlas atlas{atlasName, nextTexture++, {}};
    int lineNumber = 0;
    for (std::string line; std::getline(manifest, line);) {
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream fields(line);
        auto sprite = std::make_unique<Sprite>();
        bool parsed = bool(fields >> sprite->name >> sprite->x >> sprite->y >> sprite->width >> sprite->height >>
                           sprite->pivot.x >> sprite->pivot.y >> sprite->pixelsPerUnit);
        bool inside = parsed && sprite->x >= 0 && sprite->y >= 0 && sprite->width > 0 && sprite->height > 0 &&
                      sprite->x + sprite->width <= picture->width && sprite->y + sprite->height <= picture->height &&
                      sprite->pixelsPerUnit > 0;
        if (!inside) {
            Log::Warning("Atlas " + atlasName + " line " + std::to_string(lineNumber) + " is not a sprite inside the picture");
            continue;
        }
        sprite->texture = atlas.texture;
        std::string key = sprite->name;
        // Renderers may hold the first sprite of a name, so it stays.
        if (sprites.count(key)) {
            Log::Warning("Sprite " + key + " of atlas " + atlasName + " is already loaded; the first one stays");
            continue;
        }
        atlas.sprites.push_back(sprite.get());
        sprites[key] = std::move(sprite);
    }
    pictures[atlas.texture] = std::move(*picture);
    atlases.push_back(std::move(atlas));
    Redraw::Request();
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
    atlases.clear();
    pictures.clear();
    reportedMissing.clear();
}

std::vector<std::string> SpriteAtlas::LoadedAtlases() {
    std::vector<std::string> names;
    for (const auto& a : atlases) names.push_back(a.name);
    return names;
}

std::vector<const Sprite*> SpriteAtlas::SpritesOf(std::string_view atlasName) {
    for (const auto& a : atlases)
        if (a.name == atlasName) return a.sprites;
    return {};
}

const RgbaImage* SpriteAtlas::Picture(int texture) {
    auto it = pictures.find(texture);
    return it == pictures.end() ? nullptr : &it->second;
}
