#include "menus/LoadingSceneController.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/AtlasPreloader.h"
#include "engine/routines/Waits.h"
#include "menus/LanguageSetting.h"

void LoadingSceneController::Start() { StartCoroutine(LoadHome()); }

Routine LoadingSceneController::LoadHome() {
    co_await WaitForSeconds(WAIT_SECONDS);
    // In a page the later art may still be on its way, however slowly: the home menu waits for its
    // own, and for what has come to be decoded.
    AtlasPreloader* preloader = GetComponent<AtlasPreloader>();
    if (!AtlasPreloader::Arrived(NEXT_SCENE) || (preloader && !preloader->settled())) {
        WaitUntil arrived([preloader] { return AtlasPreloader::Arrived(NEXT_SCENE) && (!preloader || preloader->settled()); });
        co_await arrived;
    }
    LanguageSetting::LoadArrived();
    SceneManager::LoadScene(NEXT_SCENE);
}
