#include "engine/app/Application.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace {
bool quitting = false;
bool headlessLinks = false;
std::string organisationName = "Engine";
std::string productName = "Game";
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

void Application::SetIdentity(const std::string& organisation, const std::string& product) {
    organisationName = organisation;
    productName = product;
}

// SDL_GetPrefPath needs no SDL_Init, so headless runs use it too.
std::string Application::persistentDataPath() {
    char* raw = SDL_GetPrefPath(organisationName.c_str(), productName.c_str());
    if (!raw) {
        Log::Warning(std::string("No per-user data directory: ") + SDL_GetError());
        return {};
    }
    std::string path = raw;
    SDL_free(raw);
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
