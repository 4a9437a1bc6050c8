#include "engine/render/SpriteAtlas.h"

#include <algorithm>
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
std::map<std::pair<int, int>, RgbaImage> pictures;  // by texture and level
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
    pictures[{atlas.texture, 0}] = std::move(*picture);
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

namespace {
// Each pixel the average of four, weighted by their alpha so that clear pixels lend no colour.
RgbaImage Halve(const RgbaImage& from) {
    RgbaImage to{std::max(1, (from.width + 1) / 2), std::max(1, (from.height + 1) / 2), {}};
    to.pixels.resize(std::size_t(to.width) * std::size_t(to.height) * 4);
    for (int y = 0; y < to.height; ++y)
        for (int x = 0; x < to.width; ++x) {
            unsigned sum[4] = {0, 0, 0, 0}, n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    int sx = std::min(2 * x + dx, from.width - 1), sy = std::min(2 * y + dy, from.height - 1);
                    const std::uint8_t* p = &from.pixels[(std::size_t(sy) * std::size_t(from.width) + std::size_t(sx)) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += unsigned(p[c]) * p[3];
                    sum[3] += p[3];
                    ++n;
                }
            std::uint8_t* q = &to.pixels[(std::size_t(y) * std::size_t(to.width) + std::size_t(x)) * 4];
            for (int c = 0; c < 3; ++c) q[c] = std::uint8_t(sum[3] ? sum[c] / sum[3] : 0);
            q[3] = std::uint8_t(sum[3] / n);
        }
    return to;
}
}

const RgbaImage* SpriteAtlas::Picture(int texture, int level) {
    auto it = pictures.find({texture, level});
    if (it != pictures.end()) return &it->second;
    if (level <= 0) return nullptr;
    const RgbaImage* larger = Picture(texture, level - 1);
    if (!larger) return nullptr;
    return &(pictures[{texture, level}] = Halve(*larger));
}
