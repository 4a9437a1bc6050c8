#include "engine/app/App.h"

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <iostream>

#include "engine/app/Application.h"
#include "engine/app/BrowserLoop.h"
#include "engine/app/Engine.h"
#include "engine/app/FixedSteps.h"
#include "engine/app/WindowEvents.h"
#include "engine/audio/AudioMixer.h"
#include "engine/automation/Console.h"
#include "engine/automation/EngineCommands.h"
#include "engine/core/Log.h"
#include "engine/core/Memory.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/AtlasPreloader.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace {
constexpr int REFERENCE_WIDTH = 480;
constexpr int REFERENCE_HEIGHT = 800;

// Wakes at the target frame rate and sleeps between frames instead of spinning; each frame runs
// the game's fixed steps that came due.
void DesktopLoop() {
    using Clock = std::chrono::steady_clock;
    FixedSteps steps;
    auto last = Clock::now();
    auto nextFrame = last;
    bool audioOpened = false;
    while (!Application::quitRequested()) {
        if (!WindowEvents::Pump()) break;
        auto now = Clock::now();
        steps.RunFrame(std::chrono::duration<double>(now - last).count());
        last = now;
        // Opening the sound device can take a tenth of a second: never before the first frame.
        if (!audioOpened && Renderer::framesPresented() > 0) {
            audioOpened = true;
            AudioMixer::OpenDevice();
        }
        int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        nextFrame += std::chrono::microseconds(1000000 / fps);
        now = Clock::now();
        if (nextFrame < now) nextFrame = now;
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextFrame - now);
        if (wait.count() > 0) SDL_Delay(Uint32(wait.count()));
    }
}

int RunScript(const std::string& source) {
#ifdef __EMSCRIPTEN__
    // The page has no terminal or files to run a script from: it sends its console lines itself.
    Log::Error("No script runs in the browser: " + source);
    return 1;
#else
    if (source == "-") return Console::Run(std::cin, std::cout);
    std::ifstream file(source);
    if (!file) {
        Log::Error("Cannot read the script " + source);
        return 1;
    }
    return Console::Run(file, std::cout);
#endif
}
}

int RunApp(const LaunchOptions& options, const std::string& startupScene) {
    Memory::SetUp();
    Random::InitState(options.seed.value_or(options.headless ? 1u : std::uint32_t(SDL_GetTicks() ^ std::time(nullptr))));
    if (options.assets) Resources::SetRoot(*options.assets);
    Application::SetHeadless(options.headless);
    int width = options.screen ? options.screen->width : REFERENCE_WIDTH;
    int height = options.screen ? options.screen->height : REFERENCE_HEIGHT;
    Screen::SetSize(width, height);
    if (auto insets = options.safeInsets) Screen::SetSafeInsets({(*insets)[3], (*insets)[0], (*insets)[1], (*insets)[2]});
    // The first scene's art decodes while the window opens.
    if (!options.headless) AtlasPreloader::LoadNeeds(options.scene.value_or(startupScene));

    if (!options.headless) {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
        // The game takes no typed text, so X's table of compose-key sequences, thousands of lines
        // that SDL's start would have X read and parse, is of no use: an empty one is read
        // instead. A table the player names stays.
        SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("Cannot start SDL: ") + SDL_GetError());
            return 1;
        }
        if (!Window::Open(width, height, "Chainlings")) {
            SDL_Quit();
            return 1;
        }
        // SDL_INIT_AUDIO on its own: a machine without a sound device still plays, silent. The
        // desktop's and the browser's loops open it once the first frame is on screen; a script
        // run now.
        if (options.script) AudioMixer::OpenDevice();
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
    } else if (BrowserLoop::available()) {
        BrowserLoop::Run();  // never returns: the page runs the frames from here on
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
