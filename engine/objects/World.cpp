#include "engine/objects/World.h"

#include <algorithm>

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
Scene* building = nullptr;
int constructionDepth = 0;
std::vector<Ref<Component>> awaitingAwake;
// Every live component in creation order; destroyed ones leave a null until the next compaction.
std::vector<Component*> registry;
bool registryHasHoles = false;
std::vector<PendingDestroy> pendingDestroys;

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
        c.awoken = true;
        c.Awake();
    }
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
    if (--constructionDepth > 0) return;
    auto batch = std::move(awaitingAwake);
    awaitingAwake.clear();
    for (auto& c : batch)
        if (c) Wake(*c);
}

void World::Attached(Component& component) {
    component.registryIndex = registry.size();
    registry.push_back(&component);
    if (constructionDepth > 0)
        awaitingAwake.emplace_back(&component);
    else
        Wake(component);
}

void World::Unregister(Component& component) {
    if (component.registryIndex < registry.size() && registry[component.registryIndex] == &component) {
        registry[component.registryIndex] = nullptr;
        registryHasHoles = true;
    }
}

void World::Activated(GameObject& object) {
    if (constructionDepth > 0) {
        ForEachComponentInTree(object, [](Component& c) { awaitingAwake.emplace_back(&c); });
        return;
    }
    ForEachComponentInTree(object, [](Component& c) { Wake(c); });
}

void World::Deactivated(GameObject& object) {
    ForEachComponentInTree(object, [](Component& c) {
        c.StopAllCoroutines();
        if (c.enableDelivered) {
            c.enableDelivered = false;
            c.OnDisable();
        }
    });
}

void World::StartAndUpdate() {
    std::size_t count = registry.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = registry[i];
        if (c && !c->started && c->isActiveAndEnabled()) {
            c->started = true;
            c->Start();
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = registry[i];
        if (c && c->updates && c->started && c->isActiveAndEnabled()) c->Update();
    }
}

void World::ScheduleDestroy(GameObject* object, float delay) {
    if (!object) return;
    pendingDestroys.push_back({Ref<GameObject>(object), Time::timeAsDouble() + (delay > 0 ? delay : 0)});
}

void World::RunDeferredDestroys() {
    double now = Time::timeAsDouble();
    std::vector<Ref<GameObject>> due;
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
    ForEachComponentInTree(object, [wasActive](Component& c) {
        c.StopAllCoroutines();
        if (wasActive && c.enableDelivered) {
            c.enableDelivered = false;
            c.OnDisable();
        }
    });
    ForEachComponentInTree(object, [](Component& c) {
        if (c.awoken) c.OnDestroy();
    });
    auto owned = object.DetachFromOwner();
    owned.reset();
    Redraw::Request();
}

void World::ReplaceScene(std::unique_ptr<Scene> scene, const std::function<void(Scene&)>& build) {
    if (active) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& root : active->rootObjects) roots.emplace_back(root.get());
        for (auto& root : roots)
            if (root) DestroyNow(*root);
        active.reset();
    }
    Compact();
    building = scene.get();
    BeginConstruction();
    build(*scene);
    building = nullptr;
    active = std::move(scene);
    EndConstruction();
    Redraw::Request();
}

void World::MoveRootToKept(GameObject& root) {
    auto owned = root.DetachFromOwner();
    if (!owned) return;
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
    pendingDestroys.clear();
    awaitingAwake.clear();
    constructionDepth = 0;
    building = nullptr;
    Compact();
    RoutineScheduler::Clear();
}

void World::Compact() {
    if (!registryHasHoles) return;
    std::size_t out = 0;
    for (Component* c : registry) {
        if (!c) continue;
        c->registryIndex = out;
        registry[out++] = c;
    }
    registry.resize(out);
    registryHasHoles = false;
}
