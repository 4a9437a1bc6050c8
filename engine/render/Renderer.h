#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderView.h"

class Canvas;

// Draws the active scene and the kept objects: sprite renderers, text meshes and canvases, far
// first (highest world z: the camera looks down +z), then by sortingOrder, then in tree order.
// The same drawing serves the window and off-screen pictures.
class Renderer {
public:
    // The whole frame into a renderer whose output is width × height pixels; with `record`, its
    // drawing calls are added there instead of drawn.
    static void DrawFrame(SDL_Renderer* target, int width, int height, std::vector<DrawOp>* record = nullptr);
    // What a renderer shows: the calls its last frame was drawn with. Given the layout of the
    // target's pixels, the first calls that stay the same are kept drawn in an underlay.
    struct Shown {
        std::vector<DrawOp> calls;
        int width = 0, height = 0;
        long generation = -1;
        std::uint32_t format = 0;
        Underlay under;
        // Where each canvas's calls lie in `calls`, and whether the fill under everything was
        // pending before and after them: while nothing a canvas shows changes, they are taken
        // again instead of drawn.
        struct CanvasCalls {
            const Canvas* canvas;
            std::size_t begin, end;
            bool underBefore, underAfter;
        };
        std::vector<CanvasCalls> canvases;
        long canvasChanges = -1;
        int canvasFrames = 0;  // frames since every canvas was drawn afresh
        RenderView view;
    };
    // A frame into a software renderer that still shows `shown`: only where the two frames
    // differ is drawn again (the areas come back, none when nothing differs), or everything when
    // `whole` is set or the last frame cannot be trusted. `shown` becomes this frame.
    static std::vector<SDL_Rect> DrawChanges(SDL_Renderer* target, int width, int height, Shown& shown, bool whole);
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
    static bool isDrawingHeld();
    // Frames drawn for the window so far; a headless run counts the frames it would have drawn.
    static long framesPresented();
    // Frees the off-screen surface (shutdown).
    static void Shutdown();
};
