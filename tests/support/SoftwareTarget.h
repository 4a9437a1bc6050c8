#pragma once

#include <SDL.h>

#include "engine/render/TextureCache.h"

// A software renderer over pixels of its own, kept between frames as a window's are; its textures
// go with it.
class SoftwareTarget {
public:
    SoftwareTarget(int width, int height, Uint32 format) : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format)) {
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~SoftwareTarget() {
        if (renderer) {
            TextureCache::Forget(renderer);
            SDL_DestroyRenderer(renderer);
        }
        if (surface) SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};
