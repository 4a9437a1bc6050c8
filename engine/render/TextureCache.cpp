#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"

namespace {
std::map<std::pair<SDL_Renderer*, std::uint64_t>, SDL_Texture*> textures;

SDL_Texture* Upload(SDL_Renderer* renderer, const RgbaImage& image) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) {
        Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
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
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->first.first == renderer) {
            if (it->second) SDL_DestroyTexture(it->second);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}
