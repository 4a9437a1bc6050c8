#include "engine/render/Window.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <unistd.h>
#endif

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureCache.h"

namespace {
SDL_Window* window = nullptr;
SDL_Renderer* windowRenderer = nullptr;

// True when a GPU renderer would draw on the CPU anyway (no GPU device, a virtual display, a
// forced software GL): SDL's own software renderer then draws our 2D frames at a fraction of the
// cost, and the GL driver's libraries are never loaded. Decided before any renderer is made, so
// the window makes exactly one.
bool GpuDrawsOnCpu() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    auto is = [video = SDL_GetCurrentVideoDriver()](const char* name) { return video && std::strcmp(video, name) == 0; };
    if (is("offscreen") || is("dummy")) return true;
    // Elsewhere (Windows, macOS, phones) the GPU driver is the system's own.
    if (!is("x11") && !is("wayland") && !is("kmsdrm")) return false;
    const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && std::strcmp(forced, "0") != 0 && *forced) return true;
    const char* gallium = SDL_getenv("GALLIUM_DRIVER");
    if (gallium && (std::strstr(gallium, "llvmpipe") || std::strstr(gallium, "softpipe"))) return true;
    // Mesa falls back to its CPU rasteriser when it can open no render node.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0 && access(entry.path().c_str(), R_OK | W_OK) == 0)
            return false;
    return true;
#endif
}

SDL_Renderer* CreateRenderer(SDL_Window* w) {
    // An explicit SDL_RENDER_DRIVER is the user's choice; SDL honours it.
    if (!SDL_getenv("SDL_RENDER_DRIVER") && GpuDrawsOnCpu()) {
        // Straight to the window's pixels, not through GL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    }
    if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED)) return r;
    return SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
}
}

bool Window::Open(int width, int height, const char* title) {
    Uint32 flags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas; its pixels follow the device's pixel ratio, so it stays sharp. It
    // draws with WebGL: a window made for it at once is not made again when the renderer comes.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL;
#endif
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    windowRenderer = CreateRenderer(window);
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
#ifdef __EMSCRIPTEN__
    // The page measures its safe area; a desktop window has none.
    auto inset = [](int side) { return EM_ASM_INT({ return Module.safeInset ? Module.safeInset($0) : 0; }, side); };
    Screen::SetSafeInsets({inset(3), inset(0), inset(1), inset(2)});
#endif
}
