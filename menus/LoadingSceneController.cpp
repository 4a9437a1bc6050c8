#include "menus/LoadingSceneController.h"

#include "audio/SoundBank.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/AtlasPreloader.h"
#include "engine/routines/Waits.h"
#include "menus/LanguageSetting.h"

void LoadingSceneController::Start() {
    StartCoroutine(LoadHome());
    StartCoroutine(ApplyLanguage());
}

Routine LoadingSceneController::ApplyLanguage() {
    // Not in the frame after the first either, which opens the sound.
    co_await WaitForNextFrame{};
    co_await WaitForNextFrame{};
    LanguageSetting::ApplyHeld();
}

Routine LoadingSceneController::LoadHome() {
    co_await WaitForSeconds(WAIT_SECONDS);
    // In a page the later art may still be on its way, however slowly: the home menu waits for its
    // own, for what has come to be decoded, and for its music and click.
    AtlasPreloader* preloader = GetComponent<AtlasPreloader>();
    auto ready = [preloader] {
        return AtlasPreloader::Arrived(NEXT_SCENE) && (!preloader || preloader->settled()) && SoundBank::Have({"sfxButton", "menuMusic"});
    };
    if (!ready()) {
        WaitUntil arrived(ready);
        co_await arrived;
    }
    LanguageSetting::LoadArrived();
    SceneManager::LoadScene(NEXT_SCENE);
}
