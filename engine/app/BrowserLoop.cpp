#include "engine/app/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/WindowEvents.h"
#include "engine/input/Input.h"

namespace {
double lastFrame = 0;

void Frame() {
    if (Application::quitRequested() || !WindowEvents::Pump()) {
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.onGameQuit) Module.onGameQuit(); });
        return;
    }
    double now = emscripten_get_now();
    float dt = float((now - lastFrame) / 1000.0);
    lastFrame = now;
    // A hidden tab gets no frames; coming back counts as at most a tenth of a second.
    Engine::Step(dt > 0.1f ? 0.1f : dt < 0 ? 0 : dt);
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
