#include "menus/LoadingSceneController.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/AtlasPreloader.h"
#include "engine/routines/Waits.h"
#include "menus/LanguageSetting.h"

void LoadingSceneController::Start() { StartCoroutine(LoadHome()); }

Routine LoadingSceneController::LoadHome() {
    co_await WaitForSeconds(WAIT_SECONDS);
    // In a page the later art may still be on its way; the home menu needs it.
    AtlasPreloader* preloader = GetComponent<AtlasPreloader>();
    if (preloader && !preloader->finished()) {
        WaitUntil arrived([preloader] { return preloader->finished(); });
        co_await arrived;
    }
    LanguageSetting::LoadArrived();
    SceneManager::LoadScene(NEXT_SCENE);
}
