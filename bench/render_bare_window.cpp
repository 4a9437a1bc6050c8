// The yardstick for the game's window: a bare SDL2 program that opens a 480 × 800 window and
// draws 48 sprites moving at 60 Hz on SDL's software renderer (the one the game picks where there
// is no GPU), saying when its first frame is presented in the same words as the game, and logging
// its presents as the game does. Not a benchmark of its own; bench/render_window.py runs it
// beside the game.
//   bench_render_bare_window [SECONDS]   (default 10)
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {
constexpr int WIDTH = 480, HEIGHT = 800, SPRITES = 48, SIZE = 64;

// A soft round sprite, made in memory as a game would load one.
SDL_Texture* Ball(SDL_Renderer* renderer) {
    std::vector<Uint32> pixels(SIZE * SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            float d = std::hypot(float(x) - SIZE / 2.0f, float(y) - SIZE / 2.0f) / (SIZE / 2.0f);
            Uint32 alpha = d >= 1 ? 0 : Uint32(255 * (1 - d * d));
            pixels[std::size_t(y * SIZE + x)] = (alpha << 24) | 0x3b82f6;
        }
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, SIZE, SIZE);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels.data(), SIZE * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}
}

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT, SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    const char* logPath = std::getenv("CHAINLINGS_PRESENT_LOG");
    std::FILE* log = logPath && *logPath ? std::fopen(logPath, "w") : nullptr;
    SDL_Texture* ball = Ball(renderer);
    if (!ball) return 1;

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto next = start;
    bool first = true;
    for (int frame = 0; std::chrono::duration<double>(Clock::now() - start).count() < seconds; ++frame) {
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        if (quit) break;
        SDL_SetRenderDrawColor(renderer, 26, 26, 38, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < SPRITES; ++i) {
            float phase = float(frame) * 0.03f + float(i) * 0.7f;
            SDL_FRect at{float(WIDTH - SIZE) * (0.5f + 0.5f * std::sin(phase)),
                         float(HEIGHT - SIZE) * (0.5f + 0.5f * std::cos(phase * 1.3f)), SIZE, SIZE};
            SDL_RenderCopyF(renderer, ball, nullptr, &at);
        }
        SDL_RenderPresent(renderer);
        if (log) {
            timespec wall{}, cpu{};
            clock_gettime(CLOCK_MONOTONIC, &wall);
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
            std::fprintf(log, "%lld %lld\n", static_cast<long long>(wall.tv_sec) * 1000000 + wall.tv_nsec / 1000,
                         static_cast<long long>(cpu.tv_sec) * 1000000 + cpu.tv_nsec / 1000);
            std::fflush(log);
        }
        if (first) {
            first = false;
            auto since = Clock::now().time_since_epoch();
            std::fprintf(stderr, "[info] First frame presented at %lld us (monotonic)\n",
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(since).count()));
        }
        next += std::chrono::microseconds(1000000 / 60);
        auto now = Clock::now();
        if (next < now) next = now;
        SDL_Delay(Uint32(std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()));
    }
    if (log) std::fclose(log);
    SDL_DestroyTexture(ball);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
