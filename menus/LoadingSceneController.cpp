#include "menus/LoadingSceneController.h"

#include "engine/objects/SceneManager.h"
#include "engine/routines/Waits.h"

void LoadingSceneController::Start() { StartCoroutine(LoadHome()); }

Routine LoadingSceneController::LoadHome() {
    co_await WaitForSeconds(WAIT_SECONDS);
    SceneManager::LoadScene(NEXT_SCENE);
}
