/*
 * Builds objects from templates between World's construction calls, and hands delayed destruction
 * and keeping across loads to World.
 */
#include "engine/objects/Template.h"

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"

GameObject* Instantiate(const Template& prototype, Transform* parent) {
    if (!prototype) {
        Log::Error("Instantiate of an empty template \"" + prototype.name + "\"");
        return nullptr;
    }
    World::BeginConstruction();
    GameObject* object = GameObject::Create(prototype.name, parent);
    prototype.build(*object);
    World::EndConstruction();
    return object;
}

GameObject* Instantiate(const Template& prototype, Vector3 position, Transform* parent) {
    // This outer pair keeps the depth above zero when the inner Instantiate ends its own, so Awake
    // and OnEnable already see the final position.
    World::BeginConstruction();
    GameObject* object = Instantiate(prototype, parent);
    if (object) object->transform().SetPosition(position);
    World::EndConstruction();
    return object;
}

void Destroy(GameObject* object, float delay) { World::ScheduleDestroy(object, delay); }

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // A child first becomes a root of its present scene, with its world placement kept, so it no
    // longer ends with its parent.
    if (object->parent()) object->transform().SetParent(nullptr);
    Scene* from = object->scene();
    Scene& kept = World::keptObjects();
    if (from == &kept) return;
    World::MoveRootToKept(*object);
}
