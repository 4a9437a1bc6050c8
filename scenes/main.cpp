#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/LaunchOptions.h"
#include "GameSetup.h"
#include "play/ReplayPlayer.h"
#include "progress/ReplayStore.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = LaunchOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "chainlings: %s\n%s", error.c_str(),
                     "usage: chainlings [--headless] [--script FILE|-] [--seed N] [--data-dir DIR] [--scene NAME]"
                     " [--level N] [--assets DIR] [--replay FILE] [--language LANG]\n");
        return 2;
    }
    if (!UseGameDataFolder(*options, "chainlings")) return 2;
    RegisterGame(*options);
    if (options->replay && !PrepareReplay(*options, error)) {
        std::fprintf(stderr, "chainlings: %s\n", error.c_str());
        return 1;
    }
    int exitCode = RunApp(*options, STARTUP_SCENE);
    // The attempt of a scene closed with the game is still being written.
    ReplayStore::WaitForWrites();
    // A headless replay check fails when the attempt did not play out as it was recorded.
    if (options->replay && options->headless && !ReplayPlayer::PlayedAsRecorded()) return 1;
    return exitCode;
}
