#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"

class GameObject;
class Transform;

// Behaviour attached to a GameObject. The engine calls the hooks in this order: Awake when the
// object is first active, OnEnable each time it becomes active and enabled, Start before the first
// Update, Update every frame while active and enabled, OnDisable, OnDestroy.
class Component : public Object {
public:
    // The kinds the frame's walks look for, so that finding them takes no cast: each such class
    // passes its bit to this constructor, and its subclasses inherit it.
    enum Role : std::uint8_t {
        NO_ROLE = 0,
        SPRITE_RENDERER = 1 << 0,
        TEXT_MESH = 1 << 1,
        CANVAS = 1 << 2,
        GRAPHIC = 1 << 3,
        SCROLL_RECT = 1 << 4,
        RECT_TRANSFORM = 1 << 5,
    };

    Component() = default;
    explicit Component(Role role) : roles(role) {}
    ~Component() override;

    bool Is(Role role) const { return (roles & role) != 0; }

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
    std::uint8_t roles = NO_ROLE;
    bool enabledFlag = true;
    bool awoken = false;
    bool started = false;
    bool updates = true;
    bool enableDelivered = false;  // OnEnable ran and OnDisable has not yet
    std::uint64_t serial = 0;  // creation order, which Start and Update follow
    // Which of the frame's lists holds it (those to start, those starting now, those that
    // update), and where.
    std::uint8_t frameList = 0;
    std::size_t listIndex = 0;
};

// The role a class itself gives its components; a subclass without one of its own is found by a cast.
template <class T>
inline constexpr Component::Role roleOf = Component::NO_ROLE;

// Components always come with their object.
#include "engine/objects/GameObject.h"
