#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class GameStat;
class MapController;

// The game as a headless run starts it, shared by the fuzz targets. Its text resources are copies
// of the built-in ones in a scratch folder, so a target can replace one with its input and then
// load it exactly as the game does.
class FuzzGame {
public:
    // Once per process: headless, seeded, every scene registered, the log kept off stderr.
    static void Start();
    // Replaces a text resource ("MapData/LevelData-1") for what comes next.
    static void WriteResource(const std::string& name, std::string_view text);
    // Opens the game scene on `level` and runs `frames` frames: its start reads the settings tables,
    // the level's rows and its map, and sets the board up.
    static void OpenGameScene(int level, int frames);
    // The folder of the store's file.
    static std::string DataDirectory();

    static GameStat* Stat();
    static MapController* Board();
    // Ends the process loudly, so the fuzzer keeps the input.
    [[noreturn]] static void Fail(const std::string& why);

    static std::string_view Text(const std::uint8_t* data, std::size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }
};
