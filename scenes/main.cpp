#include <iostream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/LaunchOptions.h"
#include "GameSetup.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = LaunchOptions::Parse(args, error);
    if (!options) {
        std::cerr << "chainlings: " << error << "\n"
                  << "usage: chainlings [--headless] [--script FILE|-] [--seed N] [--data-dir DIR] [--scene NAME]"
                     " [--level N] [--assets DIR]\n";
        return 2;
    }
    RegisterGame(*options);
    return RunApp(*options, STARTUP_SCENE);
}
