#include "StartupScene.h"

#include "AudioManagerLayout.h"
#include "GameSetup.h"
#include "LayoutWidgets.h"
#include "ThirdPartyLibsLayout.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/AtlasPreloader.h"
#include "engine/render/SpriteAtlas.h"
#include "menus/LoadingSceneController.h"

void RegisterStartupScene() {
    SceneManager::RegisterScene(STARTUP_SCENE, [](Scene&) {
        using W = LayoutWidgets;
        // The splash waits only for its own small atlas; the others decode while it shows.
        SpriteAtlas::Load("startup");
        W::Camera();
        AddThirdPartyLibs();
        AddAudioManager();
        // A splash while the run's kept objects settle in.
        W::Backdrop("home_bg");
        GameObject* canvas = W::Canvas("SplashCanvas", W::MENU_PLANE);
        W::AddImage(W::Centred(canvas, "Logo", {0, 60}, {400, 160}), "logo");
        GameObject* controller = GameObject::Create("LoadingSceneController");
        controller->AddComponent<AtlasPreloader>()->atlases = {"ui", "map", "board", "fx"};
        controller->AddComponent<LoadingSceneController>();
    });
}
