#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <fstream>
#include <future>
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
// Pictures still being decoded: a large atlas takes a good part of a second, so each one decodes
// on its own thread from the moment it is loaded, and the first draw that needs it waits.
struct Decoding {
    std::string path;
    std::future<std::optional<RgbaImage>> picture;
};
std::map<int, Decoding> decoding;
// A page without threads decodes at the first draw that needs the picture.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch DECODE_POLICY = std::launch::deferred;
#else
constexpr std::launch DECODE_POLICY = std::launch::async;
#endif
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
    std::string png = directory + "/" + atlasName + ".png";
    auto size = PngFile::Size(png);
    if (!size) {
        Log::Error("Cannot read the picture " + png);
        return false;
    }
    auto [pictureWidth, pictureHeight] = *size;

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
                      sprite->x + sprite->width <= pictureWidth && sprite->y + sprite->height <= pictureHeight &&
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
    decoding[atlas.texture] = {png, std::async(DECODE_POLICY, [png] { return PngFile::Decode(png); })};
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
    decoding.clear();  // waits for each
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
    const std::size_t stride = std::size_t(from.width) * 4;
    for (int y = 0; y < to.height; ++y) {
        const std::uint8_t* row0 = &from.pixels[std::size_t(2 * y) * stride];
        const std::uint8_t* row1 = 2 * y + 1 < from.height ? row0 + stride : row0;
        std::uint8_t* out = &to.pixels[std::size_t(y) * std::size_t(to.width) * 4];
        for (int x = 0; x < to.width; ++x, out += 4) {
            std::size_t left = std::size_t(2 * x) * 4;
            std::size_t right = 2 * x + 1 < from.width ? left + 4 : left;
            const std::uint8_t* p[4] = {row0 + left, row0 + right, row1 + left, row1 + right};
            unsigned alpha = unsigned(p[0][3]) + p[1][3] + p[2][3] + p[3][3];
            if (alpha == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            for (int c = 0; c < 3; ++c)
                out[c] = std::uint8_t((unsigned(p[0][c]) * p[0][3] + unsigned(p[1][c]) * p[1][3] + unsigned(p[2][c]) * p[2][3] +
                                       unsigned(p[3][c]) * p[3][3]) / alpha);
            out[3] = std::uint8_t(alpha / 4);
        }
    }
    return to;
}
}

const RgbaImage* SpriteAtlas::Picture(int texture, int level) {
    auto it = pictures.find({texture, level});
    if (it != pictures.end()) return &it->second;
    if (level <= 0) {
        auto pending = decoding.find(texture);
        if (pending == decoding.end()) return nullptr;
        auto picture = pending->second.picture.get();
        std::string path = pending->second.path;
        decoding.erase(pending);
        if (!picture) {
            Log::Error("Cannot decode the picture " + path);
            return nullptr;
        }
        return &(pictures[{texture, 0}] = std::move(*picture));
    }
    const RgbaImage* larger = Picture(texture, level - 1);
    if (!larger) return nullptr;
    return &(pictures[{texture, level}] = Halve(*larger));
}
