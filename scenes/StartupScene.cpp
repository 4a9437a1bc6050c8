#include "StartupScene.h"

#include "AudioManagerLayout.h"
#include "GameSceneBoard.h"
#include "GameSetup.h"
#include "LayoutWidgets.h"
#include "ThirdPartyLibsLayout.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/AtlasPreloader.h"
#include "engine/render/SpriteAtlas.h"
#include "menus/HomeScene.h"
#include "menus/LevelSelectScene.h"
#include "menus/LoadingSceneController.h"

void RegisterStartupScene() {
    // What each scene draws with: where the art comes after the start, a scene opens once its own is in.
    AtlasPreloader::SceneNeeds(HomeScene::SCENE_NAME, {"ui"}, {"font.ttf"});
    AtlasPreloader::SceneNeeds(LevelSelectScene::SCENE_NAME, {"ui", "map"}, {"font.ttf"});
    AtlasPreloader::SceneNeeds(GAME_SCENE, {"ui", "board", "fx"}, {"font.ttf"});
    AtlasPreloader::SceneNeeds(STARTUP_SCENE, {"startup"});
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
