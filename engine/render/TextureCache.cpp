#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>
#include <utility>

#include "engine/core/FrameBudget.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/render/Halving.h"
#include "engine/render/PackedPixels.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace {
std::map<std::pair<SDL_Renderer*, std::uint64_t>, SDL_Texture*> textures;
// Copies and sprite textures not drawn for a while go: a session passes through many screens and
// sizes, and any of them is made again in a frame. Counted in frames drawn, so a still screen keeps
// what it shows.
struct Kept {
    SDL_Texture* texture = nullptr;
    long used = 0;  // the drawn frame it was last asked for
};
SDL_Texture* TextureOf(SDL_Texture* t) { return t; }
SDL_Texture* TextureOf(const Kept& k) { return k.texture; }
long frame = 0;
constexpr long KEEP_FRAMES = 600;
std::map<std::pair<SDL_Renderer*, TextureCache::Scaled>, Kept> scaled;
// Sizes asked for once, and the drawn frame they were asked in: a copy is made only for a size
// asked for again in that frame or the next, so a sprite whose size changes every frame (a
// bounce) costs no copies, however often its sizes come round again.
std::map<std::pair<SDL_Renderer*, TextureCache::Scaled>, long> askedOnce;
long atlasesMade = 0;
// A software renderer's full-size sprites: packed until first drawn at that size, then a texture.
using SpriteKey = std::tuple<SDL_Renderer*, int, int, int, int, int>;  // atlas, x, y, width, height
std::map<SpriteKey, PackedPixels> packed;
std::map<SpriteKey, Kept> spriteTextures;
long spritesMade = 0;
// A software renderer's atlas pictures, as decoded, whose sprites are not packed yet: a first frame
// needs only the halved copy and the few sprites it draws at full size, so packing waits for a
// later frame.
std::map<std::pair<SDL_Renderer*, int>, RgbaImage> unpacked;
// The renderer for which every atlas loaded so far is made, and which atlases those were.
SDL_Renderer* doneFor = nullptr;
std::size_t doneAtlases = 0;
int doneNewest = -1;
long destroyed = 0;
// Sizes that change every frame (a bounce) would grow this without end; past this many they start over.
constexpr std::size_t MAX_SCALED = 4096;

// Drops a renderer's entries, or with `before` only those last used before that frame.
template <typename Map>
void DestroyOf(Map& map, SDL_Renderer* renderer, long before = -1) {
    for (auto it = map.begin(); it != map.end();) {
        bool old = true;
        if constexpr (std::is_same_v<typename Map::mapped_type, Kept>) old = before < 0 || it->second.used < before;
        if (std::get<0>(it->first) == renderer && old) {
            if (SDL_Texture* t = TextureOf(it->second)) SDL_DestroyTexture(t), ++destroyed;
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

void DropScaled(SDL_Renderer* renderer) {
    std::erase_if(askedOnce, [renderer](const auto& entry) { return entry.first.first == renderer; });
    DestroyOf(scaled, renderer);
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The renderer's own 32-bit format with alpha, so that drawing never converts (the software
// renderer draws into a window surface whose bytes lie in another order).
Uint32 NativeFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0 &&
        SDL_BITSPERPIXEL(info.texture_formats[0]) == 32 && SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[0]))
        return info.texture_formats[0];
    return SDL_PIXELFORMAT_RGBA32;
}

// Where a format keeps its alpha byte in a 32-bit pixel word.
int AlphaShift(Uint32 format) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a);
    int shift = 0;
    while (a && !(a & 1)) {
        a >>= 1;
        ++shift;
    }
    return shift;
}

// `count` RGBA pixels written into `to` in `format`; `to` may be `from` itself, so that no
// converted copy is made.
void ToFormat(const std::uint8_t* from, std::uint8_t* to, std::size_t count, Uint32 format) {
    SDL_PixelFormat* f = format == SDL_PIXELFORMAT_RGBA32 ? nullptr : SDL_AllocFormat(format);
    if (!f) {
        if (to != from) std::memcpy(to, from, count * 4);
        return;
    }
    for (std::size_t i = 0; i < count; ++i, from += 4, to += 4) {
        Uint32 v = (Uint32(from[0]) << f->Rshift) | (Uint32(from[1]) << f->Gshift) | (Uint32(from[2]) << f->Bshift) |
                   (Uint32(from[3]) << f->Ashift);
        std::memcpy(to, &v, 4);
    }
    SDL_FreeFormat(f);
}

void ToFormat(std::uint8_t* p, std::size_t count, Uint32 format) { ToFormat(p, p, count, format); }

// The same 32-bit layout with its alpha byte left unused: the window surfaces' own formats.
Uint32 WithoutAlpha(Uint32 format) {
    switch (format) {
    case SDL_PIXELFORMAT_ARGB8888: return SDL_PIXELFORMAT_RGB888;
    case SDL_PIXELFORMAT_ABGR8888: return SDL_PIXELFORMAT_BGR888;
    case SDL_PIXELFORMAT_RGBA8888: return SDL_PIXELFORMAT_RGBX8888;
    case SDL_PIXELFORMAT_BGRA8888: return SDL_PIXELFORMAT_BGRX8888;
    default: return format;
    }
}

SDL_Texture* Finish(SDL_Texture* t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// A software renderer's textures can be read back (locked), so smaller copies are made from them
// later; a GPU's cannot.
SDL_Texture* Create(SDL_Renderer* renderer, Uint32 format, int width, int height) {
    int access = IsSoftware(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* t = SDL_CreateTexture(renderer, format, access, width, height);
    if (!t) Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
    return t;
}

// RGBA itself where the renderer takes it (no conversion); else its own layout.
Uint32 GpuFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32) return SDL_PIXELFORMAT_RGBA32;
    return NativeFormat(renderer);
}

// A GPU takes the pixels as they are where it can: the shader reads either layout alike.
SDL_Texture* Upload(SDL_Renderer* renderer, const RgbaImage& image) {
    Uint32 format = IsSoftware(renderer) ? NativeFormat(renderer) : GpuFormat(renderer);
    SDL_Texture* t = Create(renderer, format, image.width, image.height);
    if (!t) return nullptr;
    if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    } else {
        RgbaImage copy = image;
        ToFormat(copy.pixels.data(), copy.pixels.size() / 4, format);
        SDL_UpdateTexture(t, nullptr, copy.pixels.data(), image.width * 4);
    }
    return Finish(t);
}

// The picture of a texture of a software renderer, while locked.
class Locked {
public:
    explicit Locked(SDL_Texture* texture) : t(texture) {
        if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) pixels = nullptr;
        SDL_QueryTexture(t, &format, nullptr, &width, &height);
    }
    ~Locked() {
        if (pixels) SDL_UnlockTexture(t);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

    SDL_Texture* t;
    void* pixels = nullptr;
    int pitch = 0, width = 0, height = 0;
    Uint32 format = 0;
};

SDL_Texture* HalfOf(SDL_Renderer* renderer, SDL_Texture* larger) {
    Locked from(larger);
    if (!from.pixels) return nullptr;
    SDL_Texture* t = Create(renderer, from.format, Halving::HalfSide(from.width), Halving::HalfSide(from.height));
    if (!t) return nullptr;
    Locked to(t);
    if (!to.pixels) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    Halving::Halve(static_cast<const std::uint8_t*>(from.pixels), from.width, from.height, from.pitch,
                   static_cast<std::uint8_t*>(to.pixels), to.pitch, AlphaShift(from.format));
    return Finish(t);
}

std::uint64_t AtlasKey(int atlas, int level) { return (std::uint64_t(atlas) << 3) | std::uint64_t(level); }

SpriteKey KeyOf(SDL_Renderer* renderer, const Sprite& s) { return {renderer, s.texture, s.x, s.y, s.width, s.height}; }

bool Inside(const Sprite& s, const RgbaImage& picture) {
    return s.x >= 0 && s.y >= 0 && s.width > 0 && s.height > 0 && s.x + s.width <= picture.width && s.y + s.height <= picture.height;
}

// A software renderer's atlas: its halved copy, made from the pixels in hand, and those pixels
// kept for PackSprites; there is no full-size texture.
void MakeSoftware(SDL_Renderer* renderer, int atlas) {
    textures[std::make_pair(renderer, AtlasKey(atlas, 0))] = nullptr;
    SDL_Texture*& half = textures[std::make_pair(renderer, AtlasKey(atlas, 1))];
    auto picture = SpriteAtlas::TakePixels(atlas);
    if (!picture) return;
    // Halving treats every colour byte alike, so the RGBA picture halved and then put into the
    // renderer's layout is the same bytes as the other way round, for a quarter of the pixels.
    auto halved = SpriteAtlas::TakeHalf(atlas);
    if (!halved) halved = Halving::Halve(*picture);
    const Uint32 format = NativeFormat(renderer);
    if ((half = Create(renderer, format, halved->width, halved->height))) {
        Locked to(half);
        if (auto* out = static_cast<std::uint8_t*>(to.pixels))
            for (int y = 0; y < to.height; ++y)
                ToFormat(&halved->pixels[std::size_t(y) * std::size_t(to.width) * 4], out + std::ptrdiff_t(y) * to.pitch,
                         std::size_t(to.width), format);
        Finish(half);
    }
    unpacked[{renderer, atlas}] = std::move(*picture);
}

// Each sprite's full-size pixels packed, in the renderer's layout, and the picture freed.
void PackSprites(SDL_Renderer* renderer, int atlas, RgbaImage& picture) {
    ToFormat(picture.pixels.data(), picture.pixels.size() / 4, NativeFormat(renderer));
    std::vector<std::uint8_t> rows;
    for (const Sprite* s : SpriteAtlas::SpritesOn(atlas)) {
        if (!Inside(*s, picture)) continue;
        const std::size_t rowBytes = std::size_t(s->width) * 4;
        rows.resize(rowBytes * std::size_t(s->height));
        for (int y = 0; y < s->height; ++y)
            std::memcpy(&rows[std::size_t(y) * rowBytes],
                        &picture.pixels[(std::size_t(s->y + y) * std::size_t(picture.width) + std::size_t(s->x)) * 4], rowBytes);
        packed[KeyOf(renderer, *s)] = PackedPixels(rows.data(), rows.size());
    }
    picture = {};
}

bool Made(SDL_Renderer* renderer, int atlas, int level) { return textures.count(std::make_pair(renderer, AtlasKey(atlas, level))) > 0; }

// A GPU's textures cannot be read back, so an atlas goes in with every halved copy, each made from
// the one before it while the pixels are in hand. It goes a band of rows at a time within a share
// of each frame, so that loading art never makes a frame long: a browser has no threads to do it
// beside the frames. A draw that wants an atlas still going in puts it first and draws it once it
// is in; only a renderer's first frame waits, and only for the levels it draws.
struct Level {
    int width = 0, height = 0;
    std::uint8_t* pixels = nullptr;
    // A halved level's own pixels, not cleared first: every band of it is written before it goes in.
    std::unique_ptr<std::uint8_t[]> owned;
};
struct GpuUpload {
    SDL_Renderer* renderer = nullptr;
    int atlas = -1;
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    RgbaImage picture;              // level 0
    std::optional<RgbaImage> half;  // level 1, where the decoding made it
    Level larger, image;            // the level before (past level 0), and the one going in
    bool halved = false;            // the level going in came halved already
    bool missed = false;            // a draw went without it
    SDL_Texture* texture = nullptr;
    int level = 0, row = 0;
    std::vector<std::uint8_t> converted;  // a band in the renderer's layout, where it is not RGBA
};
// The first goes on first.
std::vector<GpuUpload> gpuUploads;
// Rows a band: a fraction of a millisecond of halving and uploading on a phone.
constexpr int BAND_ROWS = 32;
// Each frame spends about this long on it, however slow the device, between the frame's own work.
constexpr double UPLOAD_MS_A_FRAME = 5;
// The last PrepareOne on a GPU left an atlas to go in.
bool gpuBusy = false;
// Renderers that have shown a frame.
std::set<SDL_Renderer*> shownOn;
// Atlases a frame left out while a page still decoded them or their pixels were still being
// taken: drawn again as they go in.
std::set<int> missedComing;

std::vector<GpuUpload>::iterator UploadOf(SDL_Renderer* renderer, int atlas) {
    return std::find_if(gpuUploads.begin(), gpuUploads.end(),
                        [&](const GpuUpload& u) { return u.renderer == renderer && (atlas < 0 || u.atlas == atlas); });
}

bool StartGpuUpload(SDL_Renderer* renderer, int atlas) {
    auto picture = SpriteAtlas::TakePixels(atlas);
    if (!picture) {
        // A failure is remembered too, so it is tried (and logged) once.
        for (int level = 0; level <= TextureCache::MAX_ATLAS_LEVEL; ++level)
            textures[std::make_pair(renderer, AtlasKey(atlas, level))] = nullptr;
        return false;
    }
    GpuUpload& u = gpuUploads.emplace_back();
    u.renderer = renderer;
    u.atlas = atlas;
    u.format = GpuFormat(renderer);
    u.picture = std::move(*picture);
    u.half = SpriteAtlas::TakeHalf(atlas);
    u.missed = missedComing.erase(atlas) > 0;
    return true;
}

// One band of the level going in: halved from the level before it (past level 0), then uploaded.
// The level's texture is kept once its last band is in; true once every level is.
bool StepGpuUpload(GpuUpload& u) {
    // Byte 3 of each RGBA pixel is alpha: the high byte of a little-endian word, the low of a big-endian one.
    constexpr int alphaShift = std::endian::native == std::endian::little ? 24 : 0;
    if (u.row == 0) {
        if (u.level == 0) {
            u.image = {u.picture.width, u.picture.height, u.picture.pixels.data(), nullptr};
        } else {
            u.larger = std::move(u.image);
            u.halved = u.level == 1 && u.half;
            if (u.halved) {
                u.image = {u.half->width, u.half->height, u.half->pixels.data(), nullptr};
            } else {
                u.image = {Halving::HalfSide(u.larger.width), Halving::HalfSide(u.larger.height), nullptr, nullptr};
                u.image.owned.reset(new std::uint8_t[std::size_t(u.image.width) * std::size_t(u.image.height) * 4]);
                u.image.pixels = u.image.owned.get();
            }
            // What no level to come is halved from goes.
            if (u.level == 2) u.picture = {};
            if (u.level == 3) u.half.reset();
        }
        u.texture = Create(u.renderer, u.format, u.image.width, u.image.height);
    }
    const int rows = std::min(BAND_ROWS, u.image.height - u.row);
    const std::size_t pitch = std::size_t(u.image.width) * 4;
    std::uint8_t* band = u.image.pixels + std::size_t(u.row) * pitch;
    if (u.level > 0 && !u.halved) {
        const std::size_t largerPitch = std::size_t(u.larger.width) * 4;
        Halving::Halve(u.larger.pixels + std::size_t(2 * u.row) * largerPitch, u.larger.width,
                       std::min(2 * rows, u.larger.height - 2 * u.row), int(largerPitch), band, int(pitch), alphaShift);
    }
    if (u.texture) {
        const std::uint8_t* from = band;
        if (u.format != SDL_PIXELFORMAT_RGBA32) {
            // The next level is halved from these pixels, so they stay RGBA.
            u.converted.assign(band, band + std::size_t(rows) * pitch);
            ToFormat(u.converted.data(), u.converted.size() / 4, u.format);
            from = u.converted.data();
        }
        SDL_Rect area{0, u.row, u.image.width, rows};
        SDL_UpdateTexture(u.texture, &area, from, int(pitch));
    }
    u.row += rows;
    if (u.row < u.image.height) return false;
    textures[std::make_pair(u.renderer, AtlasKey(u.atlas, u.level))] = u.texture ? Finish(u.texture) : nullptr;
    u.texture = nullptr;
    ++atlasesMade;
    u.row = 0;
    const bool done = ++u.level > TextureCache::MAX_ATLAS_LEVEL;
    // What was left out of the frames while it went in is drawn now.
    if (done || u.missed) Redraw::Request();
    return done;
}
}

SDL_Texture* TextureCache::Atlas(SDL_Renderer* renderer, int atlas, int level) {
    auto id = std::make_pair(renderer, AtlasKey(atlas, level));
    if (auto it = textures.find(id); it != textures.end()) return it->second;
    // An atlas still on its way is drawn once it is all in, rather than the frame waiting for it.
    if (SpriteAtlas::Arriving(atlas)) {
        missedComing.insert(atlas);
        return nullptr;
    }
    if (!IsSoftware(renderer)) {
        auto u = UploadOf(renderer, atlas);
        // Pixels still being handed over a piece a frame are not all taken in one frame: the
        // sprite waits for the frames' own uploading, and a redraw follows each level.
        if (u == gpuUploads.end() && shownOn.count(renderer) && !SpriteAtlas::Ready(atlas)) {
            missedComing.insert(atlas);
            return nullptr;
        }
        if (u == gpuUploads.end()) {
            if (!StartGpuUpload(renderer, atlas)) return nullptr;
            u = std::prev(gpuUploads.end());
        }
        std::rotate(gpuUploads.begin(), u, std::next(u));
        GpuUpload& first = gpuUploads.front();
        if (shownOn.count(renderer)) {
            first.missed = true;
            return nullptr;
        }
        while (!Made(renderer, atlas, level))
            if (StepGpuUpload(first)) {
                gpuUploads.erase(gpuUploads.begin());
                break;
            }
        auto it = textures.find(id);
        return it != textures.end() ? it->second : nullptr;
    }
    ++atlasesMade;
    if (level <= 1) {
        MakeSoftware(renderer, atlas);
        return textures[id];
    }
    SDL_Texture* t = nullptr;
    if (SDL_Texture* larger = Atlas(renderer, atlas, level - 1)) t = HalfOf(renderer, larger);
    // A failure is remembered too, so it is tried (and logged) once.
    textures[id] = t;
    return t;
}

void TextureCache::FrameDrawn(SDL_Renderer* renderer) {
    shownOn.insert(renderer);
    if (++frame % KEEP_FRAMES != 0) return;
    DestroyOf(scaled, renderer, frame - KEEP_FRAMES);
    DestroyOf(spriteTextures, renderer, frame - KEEP_FRAMES);
}

long TextureCache::keptPixels() {
    long pixels = 0;
    auto add = [&pixels](const Kept& k) {
        int w = 0, h = 0;
        if (k.texture && SDL_QueryTexture(k.texture, nullptr, nullptr, &w, &h) == 0) pixels += long(w) * h;
    };
    for (const auto& entry : scaled) add(entry.second);
    for (const auto& entry : spriteTextures) add(entry.second);
    return pixels;
}

namespace {
// Bands of atlases into a GPU's textures until this frame's share of time is spent: once a frame,
// in its drawn step (a slow frame runs several steps to catch up).
bool PrepareOnGpu(SDL_Renderer* renderer) {
    auto waiting = [renderer] {
        for (int atlas : SpriteAtlas::Textures())
            if (!Made(renderer, atlas, 0) && SpriteAtlas::Ready(atlas) && UploadOf(renderer, atlas) == gpuUploads.end()) return atlas;
        return -1;
    };
    if (Renderer::isDrawingHeld()) return gpuBusy;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    // Within what the frame's spread work has left, a band at least.
    const double share = std::min(UPLOAD_MS_A_FRAME, FrameBudget::LeftMs());
    bool did = false, stepped = false;
    while (!stepped || double(SDL_GetPerformanceCounter() - start) * 1000 / frequency < share) {
        auto u = UploadOf(renderer, -1);
        if (u == gpuUploads.end()) {
            int next = waiting();
            if (next < 0) break;
            did = true;
            if (!StartGpuUpload(renderer, next)) continue;
            u = std::prev(gpuUploads.end());
        }
        did = stepped = true;
        if (StepGpuUpload(*u)) gpuUploads.erase(u);
    }
    gpuBusy = UploadOf(renderer, -1) != gpuUploads.end() || waiting() >= 0;
    return did;
}
}

bool TextureCache::PrepareOne(SDL_Renderer* renderer) {
    // Once every loaded atlas is made, nothing is looked at again until another one loads
    // (texture numbers are never reused).
    const std::vector<int> loaded = SpriteAtlas::Textures();
    const int newest = loaded.empty() ? -1 : loaded.back();
    if (renderer == doneFor && loaded.size() == doneAtlases && newest == doneNewest) return false;
    if (!IsSoftware(renderer)) {
        bool did = PrepareOnGpu(renderer);
        // Done once every atlas is in: one still decoding goes in when it is decoded.
        const bool allIn = UploadOf(renderer, -1) == gpuUploads.end() &&
                           std::all_of(loaded.begin(), loaded.end(), [renderer](int atlas) { return Made(renderer, atlas, 0); });
        if (allIn) doneFor = renderer, doneAtlases = loaded.size(), doneNewest = newest;
        return did;
    }
    // An atlas made in the last frame has its sprites packed now, before another is made, so
    // there is at most one picture held whole.
    for (auto it = unpacked.begin(); it != unpacked.end(); ++it)
        if (it->first.first == renderer) {
            PackSprites(renderer, it->first.second, it->second);
            unpacked.erase(it);
            return true;
        }
    auto made = [renderer](int atlas, int level) { return Made(renderer, atlas, level); };
    for (int atlas : loaded)
        if (!made(atlas, 0) && SpriteAtlas::Ready(atlas)) {
            Atlas(renderer, atlas, 0);
            return true;
        }
    // Then every halved copy, one a frame: which ones sprites use depends on their sizes, and
    // all of them past the first add a twelfth.
    bool waiting = false;
    for (int atlas : loaded) {
        waiting = waiting || !made(atlas, 0);
        for (int level = 1; level <= MAX_ATLAS_LEVEL && made(atlas, 0); ++level)
            if (!made(atlas, level)) {
                Atlas(renderer, atlas, level);
                return true;
            }
    }
    if (!waiting) doneFor = renderer, doneAtlases = loaded.size(), doneNewest = newest;
    return false;
}

long TextureCache::atlasTexturesMade() { return atlasesMade; }

bool TextureCache::uploading() { return gpuBusy; }

TextureCache::Place TextureCache::FullSize(SDL_Renderer* renderer, const Sprite& sprite) {
    if (!IsSoftware(renderer)) return {Atlas(renderer, sprite.texture, 0), sprite.x, sprite.y};
    const SpriteKey key = KeyOf(renderer, sprite);
    if (auto it = spriteTextures.find(key); it != spriteTextures.end()) {
        it->second.used = frame;
        return {it->second.texture};
    }
    Atlas(renderer, sprite.texture, 1);
    Kept& kept = spriteTextures[key];
    kept.used = frame;
    SDL_Texture*& t = kept.texture;
    auto pack = packed.find(key);
    auto picture = unpacked.find({renderer, sprite.texture});
    const bool fromPicture = pack == packed.end() && picture != unpacked.end() && Inside(sprite, picture->second);
    if (pack == packed.end() && !fromPicture) return {};
    ++spritesMade;
    const Uint32 format = NativeFormat(renderer);
    if (!(t = Create(renderer, format, sprite.width, sprite.height))) return {};
    const int rowBytes = sprite.width * 4;
    bool made = false;
    {
        // Straight into the texture's own pixels, whose rows lie as packed.
        Locked to(t);
        auto* out = static_cast<std::uint8_t*>(to.pixels);
        if (fromPicture && out) {
            const RgbaImage& p = picture->second;
            for (int y = 0; y < sprite.height; ++y)
                ToFormat(&p.pixels[(std::size_t(sprite.y + y) * std::size_t(p.width) + std::size_t(sprite.x)) * 4],
                         out + std::ptrdiff_t(y) * to.pitch, std::size_t(sprite.width), format);
            made = true;
        } else {
            made = out && to.pitch == rowBytes && pack->second.Unpack(out, std::size_t(rowBytes) * std::size_t(sprite.height));
        }
    }
    if (!made) {
        Log::Error("Cannot unpack the sprite " + sprite.name);
        SDL_DestroyTexture(t);
        return {t = nullptr};
    }
    Finish(t);
    return {t};
}

long TextureCache::spriteTexturesMade() { return spritesMade; }

long TextureCache::generation() { return destroyed; }

SDL_Texture* TextureCache::Get(SDL_Renderer* renderer, std::uint64_t key, const Source& source) {
    auto id = std::make_pair(renderer, key);
    auto it = textures.find(id);
    if (it != textures.end()) return it->second;
    const RgbaImage* image = source();
    SDL_Texture* t = image && image->width > 0 && image->height > 0 ? Upload(renderer, *image) : nullptr;
    // A failed upload is remembered too, so it is tried (and logged) once.
    textures[id] = t;
    return t;
}

namespace {
void UpdateAreas(SDL_Texture* t, Uint32 format, const RgbaImage& image, const std::vector<TextureCache::Area>& areas) {
    std::vector<std::uint8_t> converted;
    const std::size_t pitch = std::size_t(image.width) * 4;
    for (const TextureCache::Area& a : areas) {
        const std::uint8_t* from = &image.pixels[std::size_t(a.y) * pitch + std::size_t(a.x) * 4];
        int fromPitch = int(pitch);
        if (format != SDL_PIXELFORMAT_RGBA32) {
            const std::size_t rowBytes = std::size_t(a.width) * 4;
            converted.resize(rowBytes * std::size_t(a.height));
            for (int y = 0; y < a.height; ++y)
                ToFormat(from + std::size_t(y) * pitch, &converted[std::size_t(y) * rowBytes], std::size_t(a.width), format);
            from = converted.data();
            fromPitch = int(rowBytes);
        }
        SDL_Rect rect{a.x, a.y, a.width, a.height};
        SDL_UpdateTexture(t, &rect, from, fromPitch);
    }
}
}

void TextureCache::Update(std::uint64_t key, const RgbaImage& image, const std::vector<Area>& areas) {
    if (areas.empty()) return;
    for (const auto& [id, t] : textures) {
        Uint32 format = 0;
        if (id.second == key && t && SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) == 0) UpdateAreas(t, format, image, areas);
    }
}

SDL_Texture* TextureCache::Sheet(SDL_Renderer* renderer, std::uint64_t key, const RgbaImage& sheet,
                                 const std::function<std::vector<Area>()>& drawn) {
    auto id = std::make_pair(renderer, key);
    if (auto it = textures.find(id); it != textures.end()) return it->second;
    SDL_Texture* t = nullptr;
    if (sheet.width > 0 && sheet.height > 0) {
        const Uint32 format = IsSoftware(renderer) ? NativeFormat(renderer) : GpuFormat(renderer);
        if ((t = Create(renderer, format, sheet.width, sheet.height))) UpdateAreas(Finish(t), format, sheet, drawn());
    }
    // A failure is remembered too, so it is tried (and logged) once.
    textures[id] = t;
    return t;
}

SDL_Texture* TextureCache::FindScaled(SDL_Renderer* renderer, const Scaled& key) {
    auto it = scaled.find(std::make_pair(renderer, key));
    if (it == scaled.end()) return nullptr;
    it->second.used = frame;
    return it->second.texture;
}

SDL_Texture* TextureCache::GetScaled(SDL_Renderer* renderer, const Scaled& key, SDL_Texture* source, int sourceX, int sourceY) {
    auto id = std::make_pair(renderer, key);
    if (auto it = scaled.find(id); it != scaled.end()) {
        it->second.used = frame;
        return it->second.texture;
    }
    if (askedOnce.size() >= MAX_SCALED) askedOnce.clear();
    if (auto asked = askedOnce.find(id); asked == askedOnce.end() || asked->second + 1 < frame) {
        askedOnce[id] = frame;
        return nullptr;
    }
    askedOnce.erase(id);
    if (scaled.size() >= MAX_SCALED) DropScaled(renderer);
    SDL_Texture* t = nullptr;
    Locked picture(source);
    // An opaque sprite's pixels read as the alpha-less twin of their layout are the same bytes.
    Uint32 format = key.opaque ? WithoutAlpha(picture.format) : picture.format;
    SDL_Surface* from = picture.pixels
                            ? SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels, picture.width, picture.height, 32, picture.pitch, format)
                            : nullptr;
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, key.toWidth, key.toHeight, 32, format);
    if (from) SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect src{sourceX, sourceY, key.width, key.height};
    bool same = key.toWidth == key.width && key.toHeight == key.height;
    if (from && to && (same ? SDL_BlitSurface(from, &src, to, nullptr) : SDL_SoftStretchLinear(from, &src, to, nullptr)) == 0) {
        t = SDL_CreateTextureFromSurface(renderer, to);
        if (t) SDL_SetTextureBlendMode(t, key.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    scaled[id] = {t, frame};
    return t;
}

void TextureCache::Invalidate(std::uint64_t key) {
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->first.second == key) {
            if (it->second) SDL_DestroyTexture(it->second), ++destroyed;
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Forget(SDL_Renderer* renderer) {
    if (renderer == doneFor) doneFor = nullptr;
    shownOn.erase(renderer);
    for (auto u = UploadOf(renderer, -1); u != gpuUploads.end(); u = UploadOf(renderer, -1)) {
        if (u->texture) SDL_DestroyTexture(u->texture), ++destroyed;
        gpuUploads.erase(u);
        gpuBusy = false;
    }
    DropScaled(renderer);
    DestroyOf(textures, renderer);
    DestroyOf(spriteTextures, renderer);
    std::erase_if(packed, [renderer](const auto& entry) { return std::get<0>(entry.first) == renderer; });
    std::erase_if(unpacked, [renderer](const auto& entry) { return entry.first.first == renderer; });
}
