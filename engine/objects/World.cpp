/*
 * Runs the life of components and objects, from registration through waking, starting and updating
 * to destruction. A new component enters the unstarted list and is woken at once, or, during
 * construction, when the outermost EndConstruction is reached. StartAndUpdate then moves it
 * through the starting list into the updating one. The lists hold raw pointers, and each component
 * knows its list and index, so leaving one means nulling a slot that Compact later removes. Hooks
 * may create or destroy objects, so the tree walks go over copied Refs.
 */
#include "engine/objects/World.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/routines/RoutineScheduler.h"

namespace {
struct PendingDestroy {
    Ref<GameObject> object;
    double due;
};

std::unique_ptr<Scene> active;
std::unique_ptr<Scene> kept = std::make_unique<Scene>("DontDestroyOnLoad");
// Set while a scene's builder runs, so that objects made without a parent go into that scene and
// not the active one.
Scene* building = nullptr;
int constructionDepth = 0;
std::vector<Ref<Component>> awaitingAwake;
// Live components in creation order: those not started yet, those starting in this frame's
// Start pass, and the started ones that update. One that goes leaves a null until the next
// compaction.
enum List : std::uint8_t { NONE, UNSTARTED, STARTING, UPDATING };
std::vector<Component*> unstarted;
std::vector<Component*> starting;
std::vector<Component*> updating;
bool listsHaveHoles = false;
std::uint64_t serials = 0;
std::vector<PendingDestroy> pendingDestroys;

std::vector<Component*>& ListOf(std::uint8_t list) {
    return list == UNSTARTED ? unstarted : list == STARTING ? starting : updating;
}

void DropNulls(std::vector<Component*>& list) { list.erase(std::remove(list.begin(), list.end(), nullptr), list.end()); }
}

// The slot must already exist. Slot, list and index are written together, because Take finds the
// slot through the other two.
void World::Put(Component& c, std::uint8_t list, std::size_t index) {
    ListOf(list)[index] = &c;
    c.frameList = list;
    c.listIndex = index;
}

void World::Take(Component& c) {
    if (c.frameList == NONE) return;
    auto& list = ListOf(c.frameList);
    // The slot is nulled, not erased, so the other components' indices and a loop now running over
    // the list stay valid.
    if (c.listIndex < list.size() && list[c.listIndex] == &c) {
        list[c.listIndex] = nullptr;
        listsHaveHoles = true;
    }
    c.frameList = NONE;
}

namespace {
template <class F>
void ForEachComponentInTree(GameObject& object, F&& f) {
    // Copies guard against hooks that add components or children while we walk.
    std::vector<Ref<Component>> comps;
    for (const auto& c : object.allComponents()) comps.emplace_back(c.get());
    for (auto& c : comps)
        if (c) f(*c);
    std::vector<Ref<GameObject>> kids;
    for (const auto& child : object.children()) kids.emplace_back(child.get());
    for (auto& child : kids)
        if (child) ForEachComponentInTree(*child, f);
}
}

void World::Wake(Component& c) {
    if (!c.gameObject().activeInHierarchy()) return;
    if (!c.awoken) {
        // Set before the hook, so that an Awake which switches its object off and on again does
        // not run twice.
        c.awoken = true;
        c.Awake();
    }
    // Awake may have deactivated the object, disabled the component or already led to OnEnable, so
    // everything is tested again.
    if (c.enabledFlag && !c.enableDelivered && c.gameObject().activeInHierarchy()) {
        c.enableDelivered = true;
        c.OnEnable();
    }
}

Scene* World::activeScene() { return active.get(); }
Scene& World::keptObjects() { return *kept; }

Scene& World::targetScene() {
    if (building) return *building;
    if (!active) active = std::make_unique<Scene>("Untitled");
    return *active;
}

void World::BeginConstruction() { ++constructionDepth; }

void World::EndConstruction() {
    // With two nested constructions the depth goes from 2 to 1 to 0, and only the second call
    // wakes the batch.
    if (--constructionDepth > 0) return;
    // Moved out first, because the hooks run below may open a construction of their own and add to
    // the list.
    auto batch = std::move(awaitingAwake);
    awaitingAwake.clear();
    for (auto& c : batch)
        if (c) Wake(*c);
}

void World::Attached(Component& component) {
    // Serials only grow and new components go to the end, which keeps the unstarted list in
    // creation order.
    component.serial = ++serials;
    unstarted.push_back(nullptr);
    Put(component, UNSTARTED, unstarted.size() - 1);
    if (constructionDepth > 0)
        awaitingAwake.emplace_back(&component);
    else
        Wake(component);
}

void World::Unregister(Component& component) { Take(component); }

void World::Activated(GameObject& object) {
    if (constructionDepth > 0) {
        // A component attached in the same construction may be queued twice; its awoken flag keeps
        // Awake from running again.
        ForEachComponentInTree(object, [](Component& c) { awaitingAwake.emplace_back(&c); });
        return;
    }
    ForEachComponentInTree(object, [](Component& c) { Wake(c); });
}

void World::Deactivated(GameObject& object) {
    ForEachComponentInTree(object, [](Component& c) {
        // Routines stop on disabled components too, while OnDisable goes only to those whose
        // OnEnable was delivered.
        c.StopAllCoroutines();
        if (c.enableDelivered) {
            c.enableDelivered = false;
            c.OnDisable();
        }
    });
}

void World::StartAndUpdate() {
    // Components made from here on wait for the next frame.
    std::size_t count = unstarted.size();
    starting.clear();
    for (std::size_t i = 0; i < count && i < unstarted.size(); ++i) {
        Component* c = unstarted[i];
        // An inactive or disabled component stays in the list and is tried again next frame.
        if (!c || !c->isActiveAndEnabled()) continue;
        // Changes lists before Start runs, so that a component destroyed by a Start hook is nulled
        // in the starting list and not merged below.
        Take(*c);
        c->started = true;
        starting.push_back(nullptr);
        Put(*c, STARTING, starting.size() - 1);
        c->Start();
    }
    if (!starting.empty()) {
        // The started ones join those that update in creation order.
        DropNulls(updating);
        DropNulls(starting);
        std::vector<Component*> merged;
        merged.reserve(updating.size() + starting.size());
        // Both inputs are in serial order, as std::merge requires: 1, 4 and 2, 5 give 1, 2, 4, 5,
        // so a component started late still updates at its place by age.
        std::merge(updating.begin(), updating.end(), starting.begin(), starting.end(), std::back_inserter(merged),
                   [](Component* a, Component* b) { return a->serial < b->serial; });
        updating = std::move(merged);
        for (std::size_t i = 0; i < updating.size(); ++i) Put(*updating[i], UPDATING, i);
        starting.clear();
    }
    // Update may destroy components, which nulls their slots. The slot is compared with c before c
    // is read again, since c may have destroyed itself.
    for (std::size_t i = 0; i < updating.size(); ++i) {
        Component* c = updating[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        c->Update();
        // The base Update says the component has none of its own.
        if (updating[i] == c && !c->updates) Take(*c);
    }
}

void World::ScheduleDestroy(GameObject* object, float delay) {
    if (!object) return;
    // A negative delay counts as 0; a delay of 2 at time 10.5 falls due at 12.5.
    pendingDestroys.push_back({Ref<GameObject>(object), Time::timeAsDouble() + (delay > 0 ? delay : 0)});
}

void World::RunDeferredDestroys() {
    double now = Time::timeAsDouble();
    std::vector<Ref<GameObject>> due;
    // The due entries are collected and erased before anything is destroyed, because the hooks may
    // schedule more and so change this vector. A Ref that reads null by its turn, such as a child
    // gone with its parent, is skipped.
    auto stillWaiting = std::remove_if(pendingDestroys.begin(), pendingDestroys.end(), [&](PendingDestroy& p) {
        if (!p.object) return true;
        if (p.due > now) return false;
        due.push_back(p.object);
        return true;
    });
    pendingDestroys.erase(stillWaiting, pendingDestroys.end());
    for (auto& object : due)
        if (object) DestroyNow(*object);
    Compact();
}

void World::DestroyNow(GameObject& object) {
    bool wasActive = object.activeInHierarchy();
    // Two passes over the tree, both before anything is freed: the whole tree gets OnDisable
    // before the first OnDestroy, and the hooks can still reach their neighbours.
    ForEachComponentInTree(object, [wasActive](Component& c) {
        c.StopAllCoroutines();
        if (wasActive && c.enableDelivered) {
            c.enableDelivered = false;
            c.OnDisable();
        }
    });
    ForEachComponentInTree(object, [](Component& c) {
        // A component that was never awoken gets no OnDestroy.
        if (c.awoken) c.OnDestroy();
    });
    auto owned = object.DetachFromOwner();
    owned.reset();
    Redraw::Request();
}

void World::ReplaceScene(std::unique_ptr<Scene> scene, const std::function<void(Scene&)>& build) {
    if (active) {
        std::vector<Ref<GameObject>> roots;
        // Copied because DestroyNow erases from the root list.
        for (const auto& root : active->rootObjects) roots.emplace_back(root.get());
        for (auto& root : roots)
            if (root) DestroyNow(*root);
        active.reset();
    }
    Compact();
    building = scene.get();
    // Holds back Awake until the whole scene is built.
    BeginConstruction();
    build(*scene);
    // Both pointers are switched before EndConstruction, so that objects created in the first
    // Awake calls land in the new scene as the active one.
    building = nullptr;
    active = std::move(scene);
    EndConstruction();
    Redraw::Request();
}

void World::MoveRootToKept(GameObject& root) {
    auto owned = root.DetachFromOwner();
    if (!owned) return;
    // No hooks run here: a root's activity does not depend on its scene.
    owned->SetSceneRecursive(kept.get());
    kept->rootObjects.push_back(std::move(owned));
}

void World::Reset() {
    for (Scene* s : {active.get(), kept.get()}) {
        if (!s) continue;
        std::vector<Ref<GameObject>> roots;
        for (const auto& root : s->rootObjects) roots.emplace_back(root.get());
        for (auto& root : roots)
            if (root) DestroyNow(*root);
    }
    active.reset();
    // Cleared after the objects are gone, which also drops what their last hooks scheduled.
    pendingDestroys.clear();
    awaitingAwake.clear();
    constructionDepth = 0;
    building = nullptr;
    Compact();
    RoutineScheduler::Clear();
}

void World::Compact() {
    if (!listsHaveHoles) return;
    // The starting list is left out, as StartAndUpdate drops its nulls and empties it itself.
    for (std::uint8_t id : {UNSTARTED, UPDATING}) {
        auto& list = ListOf(id);
        DropNulls(list);
        // Each component left must learn its new index, or Take would miss its slot.
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->listIndex = i;
    }
    listsHaveHoles = false;
}
