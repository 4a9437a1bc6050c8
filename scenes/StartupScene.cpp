#include "StartupScene.h"

#include "AudioManagerLayout.h"
#include "GameSetup.h"
#include "ThirdPartyLibsLayout.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Camera.h"

void RegisterStartupScene() {
    SceneManager::RegisterScene(STARTUP_SCENE, [](Scene&) {
        GameObject* camera = GameObject::Create("MainCamera");
        camera->transform().SetLocalPosition({0, 0, -10});
        camera->AddComponent<Camera>();
        AddThirdPartyLibs();
        AddAudioManager();
    });
}
