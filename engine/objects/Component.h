#pragma once

#include <cstddef>

#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"

class GameObject;
class Transform;

// Behaviour attached to a GameObject. The engine calls the hooks in this order: Awake when the
// object is first active, OnEnable each time it becomes active and enabled, Start before the first
// Update, Update every frame while active and enabled, OnDisable, OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Runs the routine's first step now, inside this call; later steps resume from the frame loop.
    // Stopping, deactivating the object or destroying the component ends it.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base one runs only for a component without its own, which is then never called again:
    // a screen of widgets that never update costs the frame loop nothing.
    virtual void Update() { updates = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* owner = nullptr;
    bool enabledFlag = true;
    bool awoken = false;
    bool started = false;
    bool updates = true;
    bool enableDelivered = false;  // OnEnable ran and OnDisable has not yet
    std::size_t registryIndex = 0;
};

// Components always come with their object.
#include "engine/objects/GameObject.h"
