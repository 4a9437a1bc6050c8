#pragma once

#include <filesystem>
#include <string>

#include "support/EngineTest.h"

class GameObject;

// A clean engine, an empty store in a fresh data directory, and the menus' run-long state as a
// new run starts it.
class MenuTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames until the active scene is `name`, at most `limit`; the frames it took.
    int FramesUntilScene(const std::string& name, int limit = 600);
    std::string SceneName() const;
    // The object at a path from the roots of the active scene.
    GameObject* Find(const std::string& path) const;
    void PressBack();
    std::string SavedFile() const;
    // The audio manager, kept for the run as the start-up scene makes it; the music objects it
    // leaves are let go at the end of the test.
    void AddAudioManager();
    // The real home menu, map and loading screen.
    void RegisterMenuScenes();

    std::filesystem::path dir;
};
