#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureCache.h"

namespace {
SDL_Window* window = nullptr;
SDL_Renderer* windowRenderer = nullptr;
}

bool Window::Open(int width, int height, const char* title) {
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    windowRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!windowRenderer) windowRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!windowRenderer) {
        Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        Close();
        return false;
    }
    SyncSize();
    return true;
}

void Window::Close() {
    if (windowRenderer) {
        TextureCache::Forget(windowRenderer);
        SDL_DestroyRenderer(windowRenderer);
    }
    if (window) SDL_DestroyWindow(window);
    windowRenderer = nullptr;
    window = nullptr;
}

bool Window::isOpen() { return window != nullptr; }
SDL_Window* Window::handle() { return window; }
SDL_Renderer* Window::renderer() { return windowRenderer; }

void Window::SyncSize() {
    if (!windowRenderer) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(windowRenderer, &w, &h);
    Screen::SetSize(w, h);
}
