#pragma once

#include <string>

#include "engine/render/PngFile.h"

struct SDL_Renderer;

// Draws the active scene and the kept objects: sprite renderers, text meshes and canvases, far
// first (highest world z: the camera looks down +z), then by sortingOrder, then in tree order.
// The same drawing serves the window and off-screen pictures.
class Renderer {
public:
    // The whole frame into a renderer whose output is width × height pixels.
    static void DrawFrame(SDL_Renderer* target, int width, int height);
    // The current frame drawn off screen at the Screen's size.
    static RgbaImage Capture();
    static bool Screenshot(const std::string& file);

    // The frame's drawing phase: widget input, then, with a window, draw and present when
    // something visible changed. Installing it twice changes nothing.
    static void InstallDrawPhase();
    static void DrawPhase();
    // While held, frames are not drawn and the last change waits for the next frame that is. A
    // page shows its canvas only between tasks, so frames that a console command runs at once
    // would be drawn unseen.
    static void HoldDrawing(bool held);
    // Frames drawn for the window so far; a headless run counts the frames it would have drawn.
    static long framesPresented();
    // Frees the off-screen surface (shutdown).
    static void Shutdown();
};
