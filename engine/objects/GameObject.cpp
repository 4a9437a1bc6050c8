/*
 * Keeps the tree of objects, in which a unique_ptr in the parent's child list or in the scene's
 * root list owns each one. Moving an object means detaching that pointer and pushing it into
 * another list. SetActive and Reparent compare the activity in the tree before and after their
 * change and tell World only when it really switched, which is what sets off the enable and
 * disable hooks.
 */
#include "engine/objects/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"

GameObject::GameObject(std::string name, Scene* scene) : objectName(std::move(name)), owningScene(scene) {}

GameObject::~GameObject() {
    // Children first, then our components, newest first, while our fields are still intact.
    childObjects.clear();
    while (!components.empty()) components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? *parent->gameObject().scene() : World::targetScene();
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), &scene));
    GameObject* raw = object.get();
    if (parent) {
        raw->parentObject = &parent->gameObject();
        parent->gameObject().childObjects.push_back(std::move(object));
    } else {
        scene.rootObjects.push_back(std::move(object));
    }
    Redraw::Request();
    return raw;
}

bool GameObject::activeInHierarchy() const {
    // The counter starts at 1 and an object's stamp at 0, so the first call on a new object walks
    // up its parents; later calls reuse the answer until the counter moves.
    if (activityKnownAt == activityChanges) return activeInTree;
    bool all = true;
    for (const GameObject* o = this; o && all; o = o->parentObject) all = o->active;
    activeInTree = all;
    activityKnownAt = activityChanges;
    return all;
}

void GameObject::SetActive(bool value) {
    if (value == active) return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // no hook runs.
    bool before = activeInHierarchy();
    active = value;
    ++activityChanges;
    bool after = activeInHierarchy();
    Redraw::Request();
    if (before && !after) World::Deactivated(*this);
    if (!before && after) World::Activated(*this);
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (const auto& child : childObjects)
        if (child->name() == childName) return child.get();
    return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) {
    GameObject* at = this;
    while (at && !path.empty()) {
        auto slash = path.find('/');
        auto step = path.substr(0, slash);
        // Empty steps are skipped: "/a//b" goes to "a" and then "b", and an empty path gives this
        // object itself.
        if (!step.empty()) at = at->FindChild(step);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner comes first, because World::Attached may wake the component at once and asks its
    // object whether it is active.
    c.owner = this;
    components.push_back(std::move(component));
    World::Attached(c);
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings = parentObject ? parentObject->childObjects : owningScene->rootObjects;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    // The scene pointer still names the old scene here; callers that move the object set it with
    // SetSceneRecursive.
    parentObject = nullptr;
    ++activityChanges;
    return owned;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    owningScene = scene;
    for (auto& child : childObjects) child->SetSceneRecursive(scene);
}

void GameObject::Reparent(GameObject* newParent) {
    if (newParent == parentObject) return;
    // The walk begins at the new parent itself, so an object is also refused as its own parent.
    for (GameObject* p = newParent; p; p = p->parentObject) {
        if (p == this) {
            Log::Error("Cannot parent \"" + objectName + "\" under its own child");
            return;
        }
    }
    bool before = activeInHierarchy();
    Scene* scene = owningScene;
    // Until it is pushed into its new list, this local pointer alone keeps the object alive.
    auto owned = DetachFromOwner();
    if (!owned) return;
    if (newParent) {
        parentObject = newParent;
        ++activityChanges;
        SetSceneRecursive(newParent->owningScene);
        newParent->childObjects.push_back(std::move(owned));
    } else {
        SetSceneRecursive(scene);
        scene->rootObjects.push_back(std::move(owned));
    }
    bool after = activeInHierarchy();
    Redraw::Request();
    if (before && !after) World::Deactivated(*this);
    if (!before && after) World::Activated(*this);
}
