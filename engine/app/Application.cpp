/*
 * Keeps process-wide state, such as the quit flag, and reaches the platform through static calls.
 * Browser and desktop code are chosen at compile time, while the headless flag is checked at run
 * time. The calls to the surrounding page go through functions on Module, which the page may leave
 * undefined.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"

namespace {
bool quitting = false;
bool headlessLinks = false;
int vibrationCount = 0;
std::string organisationName = "Engine";
std::string productName = "Game";
}

void Application::Quit() { quitting = true; }
bool Application::quitRequested() { return quitting; }
// Headless mode and the identity outlast a reset.
void Application::Reset() {
    quitting = false;
    vibrationCount = 0;
}
void Application::SetHeadless(bool headless) { headlessLinks = headless; }

bool Application::OpenURL(const std::string& url) {
    Log::Info("Opening link " + url);
    // Headless runs report success, so callers go on as if the link had opened.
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
    // SDL hands over ownership of the string, so it is copied first and then freed with SDL's own
    // function.
    SDL_free(raw);
    // The closing slash is dropped so callers can add their own; the size check keeps a bare "/"
    // whole.
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool Application::isBrowser() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

bool Application::prefersReducedMotion() {
    if (headlessLinks) return false;
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0; }) != 0;
#else
    return false;
#endif
}

int Application::vibrations() { return vibrationCount; }

void Application::Vibrate(int milliseconds) {
    // Counted before the checks below, so headless calls and durations of zero or less count too.
    ++vibrationCount;
    if (headlessLinks || milliseconds <= 0) return;
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, milliseconds);
#else
    // Opened on first use and kept for later calls. A failed attempt leaves it null, so the next
    // call looks again.
    static SDL_Joystick* pad = nullptr;
    if (!pad) {
        if (!SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
        if (SDL_NumJoysticks() < 1) return;
        pad = SDL_JoystickOpen(0);
        if (!pad) return;
    }
    SDL_JoystickRumble(pad, 0xC000, 0xC000, Uint32(milliseconds));
#endif
}

bool Application::OfferDownload(const std::string& path, const std::string& name) {
#ifdef __EMSCRIPTEN__
    // True means the page had the function and it was called, not that a download finished.
    return EM_ASM_INT({ return Module.offerDownload ? (Module.offerDownload(UTF8ToString($0), UTF8ToString($1)), 1) : 0; },
                      path.c_str(), name.c_str()) != 0;
#else
    (void)path, (void)name;
    return false;
#endif
}

bool Application::PickFile(const std::string& path) {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return Module.pickFile ? (Module.pickFile(UTF8ToString($0)), 1) : 0; }, path.c_str()) != 0;
#else
    (void)path;
    return false;
#endif
}

bool Application::SetPageTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
#ifdef __EMSCRIPTEN__
    for (const auto& [name, translation] : texts)
        EM_ASM({ (Module.pageTexts = Module.pageTexts || {})[UTF8ToString($0)] = UTF8ToString($1); }, name.c_str(),
               translation.c_str());
    // Told once, after all the names are stored, so the page sees the full set. Names from earlier
    // calls stay unless overwritten.
    EM_ASM({ if (Module.onPageTexts) Module.onPageTexts(); });
    return true;
#else
    (void)texts;
    return false;
#endif
}
