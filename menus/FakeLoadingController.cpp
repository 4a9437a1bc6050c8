#include "menus/FakeLoadingController.h"

#include "ads/ThirdPartyLibs.h"
#include "engine/objects/SceneManager.h"
#include "engine/routines/Waits.h"

std::string FakeLoadingController::NextSceneName = "HomeScene";

void FakeLoadingController::AsyncLoadScene(const std::string& name) {
    NextSceneName = name;
    SceneManager::LoadScene(SCENE_NAME);
}

void FakeLoadingController::Start() {
    if (ThirdPartyLibs* ads = ThirdPartyLibs::instance) ads->ShowBanner();
    StartCoroutine(LoadNextScene());
}

Routine FakeLoadingController::LoadNextScene() {
    co_await WaitForSeconds(MIN_SHOW_SECONDS);
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(NextSceneName);
    if (!load) co_return;
    // Polled rather than awaited through a capturing condition: GCC 12 destroys such a co_await
    // temporary twice when the scene change ends the routine at that wait.
    while (!load->isDone) co_await WaitForNextFrame{};
}
