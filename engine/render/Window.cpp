#include "engine/render/Window.h"

#include <SDL.h>

#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureCache.h"

namespace {
SDL_Window* window = nullptr;
SDL_Renderer* windowRenderer = nullptr;

// True when the OpenGL renderer runs on a CPU rasteriser (a machine without a GPU, a virtual
// display): SDL's own software renderer then draws our 2D frames at a fraction of the cost.
bool OnSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!name) return false;
    std::string text(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast"})
        if (text.find(cpu) != std::string::npos) return true;
    return false;
}
}

bool Window::Open(int width, int height, const char* title) {
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    windowRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (windowRenderer && !SDL_getenv("SDL_RENDER_DRIVER") && OnSoftwareGl(windowRenderer)) {
        SDL_DestroyRenderer(windowRenderer);
        // Straight to the window's pixels, not through GL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        windowRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!windowRenderer) windowRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!windowRenderer) {
        Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        Close();
        return false;
    }
    SyncSize();
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(windowRenderer, &info) == 0) Log::Info(std::string("Drawing with SDL's ") + info.name + " renderer");
    // Show the backdrop at once, while the first scene is still being made.
    SDL_SetRenderDrawColor(windowRenderer, 26, 26, 38, 255);
    SDL_RenderClear(windowRenderer);
    SDL_RenderPresent(windowRenderer);
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    Log::Info("Window shown at " + std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(since).count()) +
              " us (monotonic)");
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
