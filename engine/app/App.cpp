#include "engine/app/App.h"

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <iostream>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/automation/Console.h"
#include "engine/automation/EngineCommands.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Redraw.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace {
constexpr int REFERENCE_WIDTH = 480;
constexpr int REFERENCE_HEIGHT = 800;

// Translates the window's events into queued input; false when the window was closed.
bool PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                Window::SyncSize();
                Redraw::Request();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                auto kind = e.type == SDL_MOUSEBUTTONDOWN ? Input::Event::Kind::PointerDown : Input::Event::Kind::PointerUp;
                Input::Queue({kind, {float(e.button.x), float(e.button.y)}});
            }
            break;
        case SDL_MOUSEMOTION: Input::Queue({Input::Event::Kind::PointerMove, {float(e.motion.x), float(e.motion.y)}}); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            Vector2 at{e.tfinger.x * float(Screen::width()), e.tfinger.y * float(Screen::height())};
            Input::Queue({Input::Event::Kind::TouchPhaseSet, at, phase});
            break;
        }
        case SDL_KEYDOWN:
            if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat)
                Input::Queue({Input::Event::Kind::BackKey, {}});
            break;
        default: break;
        }
    }
    return true;
}

// Runs frames at the target rate and sleeps between them instead of spinning.
void DesktopLoop() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto nextFrame = last;
    while (!Application::quitRequested()) {
        if (!PumpEvents()) break;
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A frame after a stall (a dragged window, a debugger) counts as at most a tenth of a second.
        Engine::Step(dt > 0.1f ? 0.1f : dt);
        int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        nextFrame += std::chrono::microseconds(1000000 / fps);
        now = Clock::now();
        if (nextFrame < now) nextFrame = now;
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextFrame - now);
        if (wait.count() > 0) SDL_Delay(Uint32(wait.count()));
    }
}

int RunScript(const std::string& source) {
    if (source == "-") return Console::Run(std::cin, std::cout);
    std::ifstream file(source);
    if (!file) {
        Log::Error("Cannot read the script " + source);
        return 1;
    }
    return Console::Run(file, std::cout);
}
}

int RunApp(const LaunchOptions& options, const std::string& startupScene) {
    Random::InitState(options.seed.value_or(options.headless ? 1u : std::uint32_t(SDL_GetTicks() ^ std::time(nullptr))));
    if (options.assets) Resources::SetRoot(*options.assets);
    Application::SetHeadless(options.headless);
    Screen::SetSize(REFERENCE_WIDTH, REFERENCE_HEIGHT);

    if (!options.headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("Cannot start SDL: ") + SDL_GetError());
            return 1;
        }
        if (!Window::Open(REFERENCE_WIDTH, REFERENCE_HEIGHT, "Chainlings")) {
            SDL_Quit();
            return 1;
        }
        // SDL_INIT_AUDIO on its own: a machine without a sound device still plays, silent.
        AudioMixer::OpenDevice();
    }
    Renderer::InstallDrawPhase();

    RegisterEngineCommands();
    std::string first = options.scene.value_or(startupScene);
    if (!SceneManager::HasScene(first)) {
        Log::Error("No scene named \"" + first + "\"");
        first = startupScene;
    }
    SceneManager::LoadScene(first);
    SceneManager::ApplyPendingLoad();

    int exitCode = 0;
    if (options.script) {
        exitCode = RunScript(*options.script);
    } else if (options.headless) {
        while (!Application::quitRequested()) RunConsoleFrames(1);
    } else {
        DesktopLoop();
    }

    Engine::Reset();
    AudioMixer::CloseDevice();
    Renderer::Shutdown();
    if (Window::isOpen()) Window::Close();
    if (!options.headless) SDL_Quit();
    return exitCode;
}
