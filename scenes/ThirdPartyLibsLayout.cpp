/*
 * Creates the object that carries the ad component and gives it the build's package name.
 */
#include "ThirdPartyLibsLayout.h"

#include "ads/BuildSettings.h"
#include "ads/ThirdPartyLibs.h"
#include "engine/objects/GameObject.h"

GameObject* AddThirdPartyLibs() {
    GameObject* object = GameObject::Create("ThirdPartyLibs");
    object->AddComponent<ThirdPartyLibs>()->packageName = BuildSettings::PACKAGE_NAME;
    return object;
}
