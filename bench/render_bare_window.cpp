// The yardstick for the game's start-up: a bare SDL2 program that opens a 480 × 800 window,
// presents one cleared frame, and says when, in the same words as the game. Not a benchmark of
// its own; bench/render_window.py runs it beside the game.
#include <SDL.h>

#include <chrono>
#include <cstdio>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 480, 800, SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 26, 26, 38, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "[info] First frame presented at %lld us (monotonic)\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(since).count()));
    for (int i = 0; i < 500; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) i = 500;
        SDL_Delay(10);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
