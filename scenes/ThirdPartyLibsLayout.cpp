#include "ThirdPartyLibsLayout.h"

#include "BuildSettings.h"
#include "ThirdPartyLibs.h"
#include "engine/objects/GameObject.h"

GameObject* AddThirdPartyLibs() {
    GameObject* object = GameObject::Create("ThirdPartyLibs");
    object->AddComponent<ThirdPartyLibs>()->packageName = BuildSettings::PACKAGE_NAME;
    return object;
}
