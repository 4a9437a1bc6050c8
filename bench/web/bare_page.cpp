// The yardstick for the web build's first picture: a bare SDL2 page made by the same toolchain,
// drawing 48 sprites a frame on SDL's WebGL renderer, that says when its first frame is presented
// (window.firstFrameAt, as the game's page does). Not part of the game: tests/web/bench.js builds
// it and loads it beside the game.
#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <vector>

namespace {
constexpr int SPRITES = 48, SIZE = 96;
SDL_Renderer* renderer = nullptr;
SDL_Texture* sprite = nullptr;
int frame = 0;

// A ring with soft edges, made in memory.
SDL_Texture* Ring() {
    std::vector<Uint32> pixels(SIZE * SIZE);
    for (int i = 0; i < SIZE * SIZE; ++i) {
        float r = std::hypot(float(i % SIZE) - SIZE / 2.0f, float(i / SIZE) - SIZE / 2.0f) / (SIZE / 2.0f);
        float edge = std::fmax(0.0f, 1 - std::fabs(r - 0.7f) * 4);
        pixels[std::size_t(i)] = (Uint32(255 * edge) << 24) | 0xf6b23b;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, SIZE, SIZE);
    if (t) SDL_UpdateTexture(t, nullptr, pixels.data(), SIZE * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void Frame() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_SetRenderDrawColor(renderer, 26, 26, 38, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < SPRITES; ++i) {
        float phase = float(frame) * 0.03f + float(i) * 0.7f;
        SDL_FRect at{float(width - SIZE) * (0.5f + 0.5f * std::sin(phase)), float(height - SIZE) * (0.5f + 0.5f * std::cos(phase * 1.3f)),
                     SIZE, SIZE};
        SDL_RenderCopyF(renderer, sprite, nullptr, &at);
    }
    SDL_RenderPresent(renderer);
    if (frame++ == 0) EM_ASM({ window.firstFrameAt = performance.now(); });
}
}

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    int width = EM_ASM_INT({ return innerWidth; }), height = EM_ASM_INT({ return innerHeight; });
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, width, height, SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer || !(sprite = Ring())) return 1;
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
