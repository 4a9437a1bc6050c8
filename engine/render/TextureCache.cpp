#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <map>
#include <vector>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"

namespace {
std::map<std::pair<SDL_Renderer*, std::uint64_t>, SDL_Texture*> textures;
std::map<std::pair<SDL_Renderer*, TextureCache::Scaled>, SDL_Texture*> scaled;
// Sizes asked for once: a copy is made only for a size asked for again, so a sprite whose size
// changes every frame (a bounce) costs no copies.
std::map<std::pair<SDL_Renderer*, TextureCache::Scaled>, bool> askedOnce;
// Sizes that change every frame (a bounce) would grow this without end; past this many they start over.
constexpr std::size_t MAX_SCALED = 4096;

void DropScaled(SDL_Renderer* renderer) {
    std::erase_if(askedOnce, [renderer](const auto& entry) { return entry.first.first == renderer; });
    for (auto it = scaled.begin(); it != scaled.end();) {
        if (it->first.first == renderer) {
            if (it->second) SDL_DestroyTexture(it->second);
            it = scaled.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* Upload(SDL_Renderer* renderer, const RgbaImage& image) {
    // In the renderer's own pixel format, so that drawing never converts (the software renderer
    // draws into a window surface whose bytes lie in another order).
    SDL_RendererInfo info;
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0 &&
        SDL_BITSPERPIXEL(info.texture_formats[0]) == 32 && SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[0]))
        format = info.texture_formats[0];
    SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) {
        Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    } else {
        std::vector<std::uint8_t> converted(image.pixels.size());
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4, format,
                          converted.data(), image.width * 4);
        SDL_UpdateTexture(t, nullptr, converted.data(), image.width * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}
}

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

SDL_Texture* TextureCache::GetScaled(SDL_Renderer* renderer, const Scaled& key, const RgbaImage& picture) {
    auto id = std::make_pair(renderer, key);
    auto it = scaled.find(id);
    if (it != scaled.end()) return it->second;
    if (askedOnce.size() >= MAX_SCALED) askedOnce.clear();
    if (askedOnce.emplace(id, true).second) return nullptr;
    askedOnce.erase(id);
    if (scaled.size() >= MAX_SCALED) DropScaled(renderer);
    SDL_Texture* t = nullptr;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.pixels.data()), picture.width,
                                                           picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, key.toWidth, key.toHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect src{key.x, key.y, key.width, key.height};
    if (from && to && SDL_SoftStretchLinear(from, &src, to, nullptr) == 0) {
        t = SDL_CreateTextureFromSurface(renderer, to);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    scaled[id] = t;
    return t;
}

void TextureCache::Invalidate(std::uint64_t key) {
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->first.second == key) {
            if (it->second) SDL_DestroyTexture(it->second);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Forget(SDL_Renderer* renderer) {
    DropScaled(renderer);
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->first.first == renderer) {
            if (it->second) SDL_DestroyTexture(it->second);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}
