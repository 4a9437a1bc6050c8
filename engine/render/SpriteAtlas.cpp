#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <semaphore>
#include <set>

#include "engine/core/FloatText.h"
#include "engine/core/FrameBudget.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Resources.h"
#include "engine/core/Words.h"
#include "engine/render/BrowserPictures.h"
#include "engine/render/Halving.h"
#include "engine/render/PackedPixels.h"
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
// One at a time: for a moment a decoding holds its picture twice (the decoder's and the copy
// kept), and each picture is uploaded and freed before many more exist at once. Made before the
// decodings, so it outlives those still waiting for it at exit.
std::binary_semaphore decoders(1);
// Pictures still being decoded: each one decodes on its own thread from the moment it is loaded,
// and the first draw that needs it waits. Without threads a picture decodes when first needed, or
// when DecodeOne is asked to.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch DECODE_POLICY = std::launch::deferred;
#else
constexpr std::launch DECODE_POLICY = std::launch::async;
#endif
// A decoding thread also halves the picture while it has it, and finds which sprites are opaque
// or of one colour, so the first frame drawn from the atlas waits for neither; without threads
// both are done as the atlas is taken.
struct Kind {
    bool opaque = false, uniform = false;
};
struct Area {
    int x, y, width, height;
};
struct Decoding {
    std::optional<RgbaImage> picture, half;
    std::vector<Kind> kinds;  // one a sprite, in manifest order
};
std::map<int, std::future<Decoding>> decoding;
// What a page's picture hands over a call: a few milliseconds of copying on a phone.
constexpr std::size_t PIECE_BYTES = std::size_t(1) << 20;
// About what such a piece takes on a slow phone, in milliseconds.
constexpr double PIECE_MS = 4;
std::map<int, RgbaImage> decoded;  // done, not yet taken by a texture; empty when it failed
std::map<int, RgbaImage> halves;   // made beside a decoding, not yet taken
std::map<int, std::vector<Kind>> kindsFound;  // likewise
std::map<int, std::string> paths;
std::map<std::string, std::vector<std::string>, std::less<>> groups;  // by the group's name
std::set<std::string, std::less<>> reportedMissing;
// Never reused, so a texture made from a cleared atlas can never stand in for a new one.
int nextTexture = 0;

// Whether each area's pixels are all opaque, and whether they are all of one colour; most stop
// within their first row.
std::vector<Kind> KindsOf(const RgbaImage& picture, const std::vector<Area>& areas) {
    std::vector<Kind> kinds;
    for (const Area& a : areas) {
        const std::uint8_t* first = &picture.pixels[(std::size_t(a.y) * std::size_t(picture.width) + std::size_t(a.x)) * 4];
        bool opaque = true, uniform = true;
        for (int y = a.y; (opaque || uniform) && y < a.y + a.height; ++y) {
            const std::uint8_t* p = &picture.pixels[(std::size_t(y) * std::size_t(picture.width) + std::size_t(a.x)) * 4];
            for (int x = 0; x < a.width && (opaque || uniform); ++x, p += 4) {
                opaque = opaque && p[3] == 255;
                uniform = uniform && std::memcmp(p, first, 4) == 0;
            }
        }
        kinds.push_back({opaque, uniform});
    }
    return kinds;
}

std::vector<Area> AreasOf(const std::vector<const Sprite*>& list) {
    std::vector<Area> areas;
    for (const Sprite* s : list) areas.push_back({s->x, s->y, s->width, s->height});
    return areas;
}

// An atlas's pixels: from its packed copy where it was baked with one (the first scene's, whose
// decoding the first frame waits for), else from its PNG.
std::optional<RgbaImage> DecodePicture(const std::string& png) {
    if (auto packed = PackedPixels::ReadPicture(png.substr(0, png.size() - 4) + ".lz4")) return packed;
    return PngFile::Decode(png);
}

// The atlases a group file names, one a line; null when the name is not a group's. Each name's
// file is read once: group files and manifests come with the first files, and the preloader asks
// about every atlas still on its way each frame.
std::map<std::string, std::optional<std::vector<std::string>>, std::less<>> groupFiles;
std::set<std::string, std::less<>> manifestsFound;

const std::vector<std::string>* GroupMembers(const std::string& name) {
    auto it = groupFiles.find(name);
    if (it == groupFiles.end()) {
        std::optional<std::vector<std::string>> members;
        if (auto text = Resources::ReadFile(Resources::BakedPath(name + ".group"))) {
            members.emplace();
            for (std::string_view line : Lines(*text))
                if (!line.empty()) members->emplace_back(line);
        }
        it = groupFiles.emplace(name, std::move(members)).first;
    }
    return it->second ? &*it->second : nullptr;
}

bool ParseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}

bool SpriteAtlas::Load(const std::string& atlasName) {
    if (const auto* members = GroupMembers(atlasName)) {
        groups[atlasName] = *members;
        bool all = true;
        for (const std::string& member : *members) all = Load(member) && all;
        return all;
    }
    std::string manifest = Resources::BakedPath(atlasName + ".atlas");
    return LoadFrom(manifest.substr(0, manifest.rfind('/')), atlasName);
}

bool SpriteAtlas::Present(const std::string& atlasName) {
    if (std::any_of(atlases.begin(), atlases.end(), [&](const LoadedAtlas& a) { return a.name == atlasName; })) return true;
    if (const auto* members = GroupMembers(atlasName))
        return std::all_of(members->begin(), members->end(), [](const std::string& member) { return Present(member); });
    if (!manifestsFound.count(atlasName)) {
        if (!std::filesystem::exists(Resources::BakedPath(atlasName + ".atlas"))) return false;
        manifestsFound.insert(atlasName);
    }
    // A page may hand the picture over without a file of it.
    const std::string png = Resources::BakedPath(atlasName + ".png");
    return BrowserPictures::Coming(png) || std::filesystem::exists(png);
}

bool SpriteAtlas::LoadFrom(const std::string& directory, const std::string& atlasName) {
    for (const auto& a : atlases)
        if (a.name == atlasName) return true;
    auto manifest = Resources::ReadFile(directory + "/" + atlasName + ".atlas");
    if (!manifest) {
        Log::Error("Cannot read the atlas " + atlasName);
        return false;
    }
    std::string png = directory + "/" + atlasName + ".png";
    auto size = BrowserPictures::Size(png);
    if (!size) size = PngFile::Size(png);
    if (!size) {
        Log::Error("Cannot read the picture " + png);
        return false;
    }
    auto [pictureWidth, pictureHeight] = *size;

    LoadedAtlas atlas{atlasName, nextTexture++, {}};
    int lineNumber = 0;
    for (std::string_view line : Lines(*manifest)) {
        auto fields = Words(line);
        ++lineNumber;
        if (fields.empty()) continue;
        auto sprite = std::make_unique<Sprite>();
        bool parsed = fields.size() >= 8 && ParseInt(fields[1], sprite->x) && ParseInt(fields[2], sprite->y) &&
                      ParseInt(fields[3], sprite->width) && ParseInt(fields[4], sprite->height) &&
                      FloatText::Parse(fields[5], sprite->pivot.x) && FloatText::Parse(fields[6], sprite->pivot.y) &&
                      FloatText::Parse(fields[7], sprite->pixelsPerUnit);
        if (parsed) sprite->name = fields[0];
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
    paths[atlas.texture] = png;
    decoding[atlas.texture] = std::async(DECODE_POLICY, [png, areas = AreasOf(atlas.sprites)] {
        decoders.acquire();
        struct Release {
            ~Release() { decoders.release(); }
        } release;
        Decoding done{DecodePicture(png), std::nullopt, {}};
        if (DECODE_POLICY == std::launch::async && done.picture) {
            done.half = Halving::Halve(*done.picture);
            done.kinds = KindsOf(*done.picture, areas);
        }
        return done;
    });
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
    decoded.clear();
    halves.clear();
    kindsFound.clear();
    paths.clear();
    groups.clear();
    groupFiles.clear();
    manifestsFound.clear();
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
    std::vector<const Sprite*> all;
    if (auto group = groups.find(atlasName); group != groups.end())
        for (const std::string& member : group->second)
            for (const Sprite* s : SpritesOf(member)) all.push_back(s);
    return all;
}

namespace {
std::optional<RgbaImage> Finished(int texture, Decoding done) {
    if (done.half) halves[texture] = std::move(*done.half);
    if (!done.kinds.empty()) kindsFound[texture] = std::move(done.kinds);
    return std::move(done.picture);
}

// The picture of a texture, decoded: from its decoding, else decoded again from its file (a second
// renderer wants it after the first one took it).
std::optional<RgbaImage> Decoded(int texture) {
    if (auto done = decoded.find(texture); done != decoded.end()) {
        RgbaImage picture = std::move(done->second);
        decoded.erase(done);
        if (picture.width == 0) return std::nullopt;
        return picture;
    }
    if (auto pending = decoding.find(texture); pending != decoding.end()) {
        auto picture = BrowserPictures::Take(paths[texture]);
        if (!picture) picture = Finished(texture, pending->second.get());
        decoding.erase(pending);
        return picture;
    }
    auto path = paths.find(texture);
    return path == paths.end() ? std::nullopt : DecodePicture(path->second);
}
}

namespace {
// Marks the sprites of an atlas whose every pixel is opaque, and those of one colour, with what
// the decoding found where it looked.
void FindOpaque(int texture, const RgbaImage& picture) {
    const std::vector<const Sprite*> list = SpriteAtlas::SpritesOn(texture);
    std::vector<Kind> kinds;
    if (auto found = kindsFound.find(texture); found != kindsFound.end()) {
        kinds = std::move(found->second);
        kindsFound.erase(found);
    }
    if (kinds.size() != list.size()) kinds = KindsOf(picture, AreasOf(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const_cast<Sprite*>(list[i])->opaque = kinds[i].opaque;
        const_cast<Sprite*>(list[i])->uniform = kinds[i].uniform;
    }
}
}

std::optional<RgbaImage> SpriteAtlas::TakePixels(int texture) {
    if (!paths.count(texture)) return std::nullopt;
    auto picture = Decoded(texture);
    if (!picture) {
        Log::Error("Cannot decode the picture " + paths[texture]);
        return picture;
    }
    FindOpaque(texture, *picture);
    return picture;
}

std::optional<RgbaImage> SpriteAtlas::TakeHalf(int texture) {
    auto it = halves.find(texture);
    if (it == halves.end()) return std::nullopt;
    RgbaImage half = std::move(it->second);
    halves.erase(it);
    return half;
}

std::vector<const Sprite*> SpriteAtlas::SpritesOn(int texture) {
    for (const auto& a : atlases)
        if (a.texture == texture) return a.sprites;
    return {};
}

std::vector<int> SpriteAtlas::Textures() {
    std::vector<int> all;
    for (const auto& a : atlases) all.push_back(a.texture);
    return all;
}

bool SpriteAtlas::Ready(int texture) {
    if (decoded.count(texture)) return true;
    auto pending = decoding.find(texture);
    return pending != decoding.end() && pending->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool SpriteAtlas::Arriving(int texture) {
    auto pending = decoding.find(texture);
    // Once the page has its pixels, a draw may take them.
    return pending != decoding.end() && pending->second.wait_for(std::chrono::seconds(0)) == std::future_status::deferred &&
           BrowserPictures::Coming(paths[texture]) && !BrowserPictures::Size(paths[texture]);
}

bool SpriteAtlas::DecodeOne() {
    bool waits = false;
    for (auto it = decoding.begin(); it != decoding.end(); ++it) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) continue;
        // A page decoding it hands over its pixels when they are in, a piece a call; until then it waits.
        std::optional<RgbaImage> picture;
        if (BrowserPictures::Coming(paths[it->first])) {
            waits = true;
            if (!BrowserPictures::Size(paths[it->first])) continue;
            // A smaller piece where the frame's spread work has little left.
            const bool room = FrameBudget::LeftMs() >= PIECE_MS;
            picture = BrowserPictures::TakePiece(paths[it->first], room ? PIECE_BYTES : PIECE_BYTES / 4);
            if (!picture) return true;
        } else {
            picture = Finished(it->first, it->second.get());
        }
        decoded[it->first] = std::move(picture).value_or(RgbaImage{});
        decoding.erase(it);
        return true;
    }
    return waits;
}

bool SpriteAtlas::StillDecoding() {
    return std::any_of(decoding.begin(), decoding.end(), [](const auto& pending) {
        return pending.second.wait_for(std::chrono::seconds(0)) == std::future_status::deferred;
    });
}

const RgbaImage* SpriteAtlas::Picture(int texture, int level) {
    auto it = pictures.find({texture, level});
    if (it != pictures.end()) return &it->second;
    if (level <= 0) {
        auto picture = TakePixels(texture);
        if (!picture) return nullptr;
        if (auto half = TakeHalf(texture)) pictures[{texture, 1}] = std::move(*half);
        return &(pictures[{texture, 0}] = std::move(*picture));
    }
    const RgbaImage* larger = Picture(texture, level - 1);
    if (!larger) return nullptr;
    return &(pictures[{texture, level}] = Halving::Halve(*larger));
}
