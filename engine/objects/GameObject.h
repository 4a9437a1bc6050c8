#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

class Scene;

// A named object in a scene: an active flag, a transform, components and children it owns.
class GameObject : public Object {
public:
    // A new object in the scene being built or played, as a root or under `parent`.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return objectName; }
    void SetName(std::string name) { objectName = std::move(name); }

    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    Transform& transform() { return ownTransform; }
    const Transform& transform() const { return ownTransform; }
    GameObject* parent() const { return parentObject; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return childObjects; }
    GameObject* FindChild(std::string_view childName) const;
    // Object names separated by '/', each step taking the first child of that name.
    GameObject* FindPath(std::string_view path);
    Scene* scene() const { return owningScene; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : childObjects)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        for (const auto& child : childObjects) child->GetComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& allComponents() const { return components; }

    // `c` as a T, or null.
    template <class T>
    static T* As(Component* c) {
        if constexpr (roleOf<T> != Component::NO_ROLE)
            return c && c->Is(roleOf<T>) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }

private:
    friend class Transform;
    friend class World;
    friend class Scene;

    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    void Reparent(GameObject* newParent);
    std::unique_ptr<GameObject> DetachFromOwner();
    void SetSceneRecursive(Scene* scene);

    std::string objectName;
    bool active = true;
    // activeInHierarchy, remembered until any object's activity or parent changes: a still
    // screen asks it of every component every frame.
    static inline std::uint64_t activityChanges = 1;
    mutable std::uint64_t activityKnownAt = 0;
    mutable bool activeInTree = true;
    Transform ownTransform{*this};
    GameObject* parentObject = nullptr;
    Scene* owningScene = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> childObjects;
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
