/*
 * Drains SDL's event queue and turns the events the game uses into queued Input. Mouse and finger
 * positions reach the same pixel space by different routes, because SDL reports them in different
 * units. A resized or exposed window queues no input but syncs the size and asks for a whole
 * redraw.
 */
#include "engine/app/WindowEvents.h"

#include <SDL.h>

#include "engine/core/Redraw.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace {
// Mouse events come in window units; the game works in the renderer's pixels, which differ on a
// high-density screen.
Vector2 ToPixels(int x, int y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(Window::handle(), &w, &h);
    // A window 390 units wide and drawn 780 pixels wide gives sx = 2, so a click at x = 100
    // becomes pixel 200. A zero size falls back to a scale of 1 instead of dividing by zero.
    float sx = w > 0 ? float(Screen::width()) / float(w) : 1.0f;
    float sy = h > 0 ? float(Screen::height()) / float(h) : 1.0f;
    return {float(x) * sx, float(y) * sy};
}
}

bool WindowEvents::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                Window::SyncSize();
                Redraw::RequestWhole();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                auto kind = e.type == SDL_MOUSEBUTTONDOWN ? Input::Event::Kind::PointerDown : Input::Event::Kind::PointerUp;
                Input::Queue({kind, ToPixels(e.button.x, e.button.y)});
            }
            break;
        case SDL_MOUSEMOTION: Input::Queue({Input::Event::Kind::PointerMove, ToPixels(e.motion.x, e.motion.y)}); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            // SDL gives finger positions as fractions of the window, so they scale straight to
            // pixels without ToPixels.
            Vector2 at{e.tfinger.x * float(Screen::width()), e.tfinger.y * float(Screen::height())};
            Input::Queue({Input::Event::Kind::TouchPhaseSet, at, phase});
            break;
        }
        case SDL_DROPFILE:
            if (e.drop.file) Input::QueueDroppedFile(e.drop.file);
            // SDL leaves the path's memory to whoever receives the event, so it is freed here,
            // after the queue call has used it.
            SDL_free(e.drop.file);
            break;
        case SDL_KEYDOWN:
            // A held key keeps sending key-down events; only the first counts as a press.
            if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat)
                Input::Queue({Input::Event::Kind::BackKey, {}});
            break;
        default: break;
        }
    }
    return true;
}
