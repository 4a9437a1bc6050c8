/*
 * Finds a root object by exact name; the first match wins, and no match gives null.
 */
#include "engine/objects/Scene.h"

#include "engine/objects/GameObject.h"

Scene::Scene(std::string name) : sceneName(std::move(name)) {}
Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : rootObjects)
        if (root->name() == name) return root.get();
    return nullptr;
}
