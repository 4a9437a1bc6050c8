#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/LaunchOptions.h"
#include "engine/core/Resources.h"
#include "GameSetup.h"
#include "play/ReplayPlayer.h"

namespace {
// The level maps and the baked art; a game without them would open on an empty board.
const std::vector<std::string> DATA_ENTRIES = {"MapData", "baked"};

bool UseDataFolder(const LaunchOptions& options) {
    auto candidates = Resources::DataDirCandidates("chainlings");
    auto found = Resources::FindDataDir(candidates, DATA_ENTRIES);
    if (!found) {
        std::cerr << "chainlings: cannot find the game's data (a folder with MapData/ and baked/); looked in";
        for (std::size_t i = 0; i < candidates.size(); ++i) std::cerr << (i ? " and " : " ") << candidates[i];
        std::cerr << (candidates.empty() ? " nothing: the executable's folder is unknown\n" : "\n");
        return false;
    }
    Resources::UseDataDir(*found);
    std::error_code error;
    if (options.assets && !std::filesystem::is_directory(*options.assets, error)) {
        std::cerr << "chainlings: --assets " << *options.assets << " is not a folder\n";
        return false;
    }
    return true;
}
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = LaunchOptions::Parse(args, error);
    if (!options) {
        std::cerr << "chainlings: " << error << "\n"
                  << "usage: chainlings [--headless] [--script FILE|-] [--seed N] [--data-dir DIR] [--scene NAME]"
                     " [--level N] [--assets DIR] [--replay FILE]\n";
        return 2;
    }
    if (!UseDataFolder(*options)) return 2;
    RegisterGame(*options);
    if (options->replay && !PrepareReplay(*options, error)) {
        std::cerr << "chainlings: " << error << "\n";
        return 1;
    }
    int exitCode = RunApp(*options, STARTUP_SCENE);
    // A headless replay check fails when the attempt did not play out as it was recorded.
    if (options->replay && options->headless && !ReplayPlayer::PlayedAsRecorded()) return 1;
    return exitCode;
}
