#pragma once

struct SDL_Renderer;
struct SDL_Window;

// The desktop window and its renderer; absent in headless runs.
class Window {
public:
    static bool Open(int width, int height, const char* title);
    static void Close();
    static bool isOpen();
    static SDL_Window* handle();
    static SDL_Renderer* renderer();
    // Pulls the window's pixel size into Screen.
    static void SyncSize();
};
