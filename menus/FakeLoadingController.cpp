#include "menus/FakeLoadingController.h"

#include "ads/ThirdPartyLibs.h"
#include "engine/automation/Console.h"
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/AtlasPreloader.h"
#include "engine/routines/Waits.h"

std::string FakeLoadingController::NextSceneName = "HomeScene";

void FakeLoadingController::AsyncLoadScene(const std::string& name) {
    NextSceneName = name;
    SceneManager::LoadScene(SCENE_NAME);
}

void FakeLoadingController::Start() {
    if (ThirdPartyLibs* ads = ThirdPartyLibs::instance) ads->ShowBanner();
    // A scene that does not exist would never finish loading and hold the player here.
    next = SceneManager::HasScene(NextSceneName) ? NextSceneName : FALLBACK_SCENE;
    if (next != NextSceneName) Log::Warning("No scene \"" + NextSceneName + "\" to load: going to " + next);
    // In a page the next scene's art may still be on its way, or decoding, or going into the GPU:
    // it opens once its art can all be drawn, never with pieces of it missing.
    if (AtlasPreloader::filesArriveLater) {
        preloader = gameObject().AddComponent<AtlasPreloader>();
        preloader->atlases = AtlasPreloader::AtlasesOf(next);
    }
    StartCoroutine(LoadNextScene());
}

Routine FakeLoadingController::LoadNextScene() {
    co_await WaitForSeconds(MIN_SHOW_SECONDS);
    // A console command's frames wait only for the files: the pictures decode between browser
    // frames, and none come while it runs.
    while (!AtlasPreloader::Arrived(next) || (preloader && !preloader->finished() && !Console::executing()))
        co_await WaitForNextFrame{};
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(next);
    // Polled rather than awaited through a capturing condition: GCC 12 destroys such a co_await
    // temporary twice when the scene change ends the routine at that wait.
    while (!load->isDone) co_await WaitForNextFrame{};
}
