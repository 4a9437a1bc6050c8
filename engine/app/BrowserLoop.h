#pragma once

// In a web page the browser owns the loop: each of its animation frames runs the game's fixed
// steps that came due. Drawing still happens only when something changed, and a still screen
// runs fewer frames, so it costs little.
class BrowserLoop {
public:
    // True in the browser build.
    static bool available();
    // Hands the frames to the browser and never returns. When the game quits, the page is told
    // (Module.onGameQuit) and leaves.
    static void Run();
};
