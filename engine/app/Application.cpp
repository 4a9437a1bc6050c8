#include "engine/app/Application.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace {
bool quitting = false;
bool headlessLinks = false;
}

void Application::Quit() { quitting = true; }
bool Application::quitRequested() { return quitting; }
void Application::Reset() { quitting = false; }
void Application::SetHeadless(bool headless) { headlessLinks = headless; }

bool Application::OpenURL(const std::string& url) {
    Log::Info("Opening link " + url);
    if (headlessLinks) return true;
    return SDL_OpenURL(url.c_str()) == 0;
}
