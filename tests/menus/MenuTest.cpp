/*
 * Prepares and clears the state that menu tests share, and gives them helpers to drive and inspect
 * the active scene. The menu classes' statics outlive a test in the same process, so SetUp writes
 * their starting values by hand, while saved progress goes to a fresh folder that TearDown
 * removes. The helpers ask for the active scene on each call, so they go on working after a scene
 * change.
 */
#include "support/PrefsFolder.h"
#include "menus/MenuTest.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "audio/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "menus/FakeLoadingController.h"
#include "menus/LevelSelectScene.h"
#include "menus/LevelSelectSetup.h"
#include "engine/objects/World.h"
#include "progress/PlayerPrefs.h"
#include "scenes/AudioManagerLayout.h"
#include "scenes/FakeLoadingLayout.h"
#include "scenes/HomeSceneLayout.h"
#include "scenes/LevelSelectLayout.h"

void MenuTest::SetUp() {
    EngineTest::SetUp();
    dir = UseFreshPrefsFolder("menus");

    FakeLoadingController::NextSceneName = "HomeScene";
    LevelSelectSetup::BtnCounter = 0;
    LevelSelectScene::FinishedSetup = false;
    LevelSelectScene::StarCounter = 0;
    LevelSelectScene::needUpdateStarCounterDisplay = false;
    LevelSelectScene::LastVisit = -1;
    LevelSelectScene::LastVisitLoc = {};
    LevelSelectScene::NewUnlockedLevel = -1;
    LevelSelectScene::LastButton = nullptr;
    LevelSelectScene::NewButton = nullptr;
    LevelSelectScene::HighestButton = nullptr;
    LevelSelectScene::QueuedLevel = 0;
    LevelSelectScene::QueuedStar = 0;
    LevelSelectScene::QueuedHighScore = 0;
    LevelSelectScene::needShowPlayDialog = false;
    LevelSelectScene::needUpdateMoveSquirrelIcon = false;
}

void MenuTest::TearDown() {
    AudioManager::globalMenuMusic = nullptr;
    AudioManager::globalGameMusic = nullptr;
    EngineTest::TearDown();
    // The loaded store goes before its folder, so that the next test reads its own file and not
    // these entries.
    PlayerPrefs::Unload();
    std::filesystem::remove_all(dir);
}

// Checks before each frame and once after the last: 0 means the scene was already active, `limit`
// that it came with the last frame, -1 that it did not come.
int MenuTest::FramesUntilScene(const std::string& name, int limit) {
    for (int frames = 0; frames < limit; ++frames) {
        if (SceneName() == name) return frames;
        Frames(1);
    }
    return SceneName() == name ? limit : -1;
}

std::string MenuTest::SceneName() const {
    Scene* scene = SceneManager::activeScene();
    return scene ? scene->name() : "";
}

GameObject* MenuTest::Find(const std::string& path) const {
    Scene* scene = SceneManager::activeScene();
    if (!scene) return nullptr;
    const auto slash = path.find('/');
    // "SettingsCanvas/Settings" looks up the root SettingsCanvas, then Settings below it; a path
    // without a slash names the root itself.
    GameObject* root = scene->FindRoot(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->FindPath(path.substr(slash + 1));
}

void MenuTest::PressBack() {
    Input::Queue({Input::Event::Kind::BackKey, {}, {}});
    Frames(1);
}

std::string MenuTest::SavedFile() const {
    // A missing file reads as an empty string.
    std::ifstream in(dir / PlayerPrefs::FILE_NAME);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The leading :: picks the layout's function of the same name; without it this method would call
// itself.
void MenuTest::AddAudioManager() {
    World::BeginConstruction();
    ::AddAudioManager();
    World::EndConstruction();
    Frames(1);
}

void MenuTest::RegisterMenuScenes() {
    RegisterHomeScene();
    RegisterLevelSelectScene();
    RegisterFakeLoadingScene();
}
