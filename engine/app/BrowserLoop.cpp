#include "engine/app/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include "engine/app/Application.h"
#include "engine/app/FixedSteps.h"
#include "engine/app/WindowEvents.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace {
// A screen that has not changed for half a second runs 20 frames a second instead of one each
// display refresh, which is most of what a still screen costs; input or a drawn frame brings the
// full rate back at once.
constexpr int STILL_FRAMES = 30;
constexpr int STILL_FRAME_MS = 50;

double lastFrame = 0;
long lastPresented = 0;
int stillFrames = 0;
bool slow = false;
bool audioOpened = false;
FixedSteps steps;

void Frame() {
    bool input = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (Application::quitRequested() || !WindowEvents::Pump()) {
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.onGameQuit) Module.onGameQuit(); });
        return;
    }
    // Making the page's sound (an audio context) takes a good part of a frame: in the frame after
    // the first one, so that the browser shows the first picture before.
    if (!audioOpened && Renderer::framesPresented() > 0) {
        audioOpened = true;
        AudioMixer::OpenDevice();
    }
    double now = emscripten_get_now();
    // A display faster than 60 Hz runs a step every few frames; a hidden tab gets no frames, and
    // coming back catches up only a few steps.
    steps.RunFrame((now - lastFrame) / 1000.0);
    lastFrame = now;

    bool drew = Renderer::framesPresented() != lastPresented;
    lastPresented = Renderer::framesPresented();
    if (input || drew) {
        stillFrames = 0;
        if (slow) emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
        slow = false;
    } else if (++stillFrames >= STILL_FRAMES && !slow) {
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, STILL_FRAME_MS);
        slow = true;
    }
}
}

// The page's back gesture (its history going back) is the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_back_key() { Input::Queue({Input::Event::Kind::BackKey, {}}); }

bool BrowserLoop::available() { return true; }

void BrowserLoop::Run() {
    lastFrame = emscripten_get_now();
    emscripten_set_main_loop(Frame, 0, 1);
}
#else
bool BrowserLoop::available() { return false; }
void BrowserLoop::Run() {}
#endif
