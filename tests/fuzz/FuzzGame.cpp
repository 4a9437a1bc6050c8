#include "FuzzGame.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "board/MapController.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/automation/EngineCommands.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Screen.h"
#include "play/GameStat.h"
#include "play/GlobalData.h"
#include "progress/ReplayStore.h"
#include "scenes/GameSceneBoard.h"
#include "scenes/GameSetup.h"

namespace fs = std::filesystem;

namespace {
fs::path scratch;

// The world is torn down before the statics it refers to, as the game does at its end.
void Finish() {
    Engine::Reset();
    ReplayStore::WaitForWrites();
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}
}

void FuzzGame::Start() {
    if (!scratch.empty()) return;
    // In memory where the system offers it: the store flushes every file to the disk.
    std::error_code error;
    fs::path temp = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (temp / "chainlings-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Fail("cannot make a scratch folder");
    scratch = pattern;
    // Tearing the world down saves the attempt being played: the replay writer is made first, so
    // that it is destroyed only after Finish has run.
    ReplayStore::WaitForWrites();
    std::atexit(Finish);
    fs::copy(CHAINLINGS_ASSET_DIR "/MapData", scratch / "MapData", fs::copy_options::recursive);
    for (const char* table : {"LevelSetting1.txt", "LevelSetting2.txt"})
        fs::copy_file(fs::path(CHAINLINGS_ASSET_DIR) / table, scratch / table);

    Log::SetEchoToStderr(std::getenv("FUZZ_LOG") != nullptr);
    Application::SetHeadless(true);
    Screen::SetSize(480, 800);
    Resources::UseDataDir(CHAINLINGS_DATA_DIR);
    Resources::SetRoot(scratch.string());
    LaunchOptions options;
    options.headless = true;
    options.dataDir = (scratch / "data").string();
    RegisterGame(options);
}

void FuzzGame::WriteResource(const std::string& name, std::string_view text) {
    fs::path file = scratch / (name + ".txt");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    if (!out) Fail("cannot write " + file.string());
}

void FuzzGame::OpenGameScene(int level, int frames) {
    Log::Clear();
    Random::InitState(1);
    // As a restart does: the scene is replaced, the kept objects (music, ads) stay.
    GlobalData::SetCurrentLevel(level);
    SceneManager::LoadScene(GAME_SCENE);
    RunConsoleFrames(frames);
}

std::string FuzzGame::DataDirectory() { return (scratch / "data").string(); }

GameStat* FuzzGame::Stat() { return GameStat::Instance; }

MapController* FuzzGame::Board() {
    GameStat* stat = Stat();
    return stat ? stat->gameObject().GetComponent<MapController>() : nullptr;
}

void FuzzGame::Fail(const std::string& why) {
    std::fprintf(stderr, "fuzz: %s\n", why.c_str());
    std::abort();
}
