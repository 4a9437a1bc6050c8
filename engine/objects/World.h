#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Component;
class GameObject;
class Scene;

// The live object tree: the active scene, the objects kept across loads, the lifecycle hooks and
// deferred destruction. Changes made while the tree is walked take effect as the frame order says.
class World {
public:
    static Scene* activeScene();
    static Scene& keptObjects();
    // The scene new objects go into: the one being built, else the active one.
    static Scene& targetScene();

    // Objects made between these two calls are awoken and enabled only at the last End, in the
    // order their components were added, so a builder can fill fields before any hook runs.
    static void BeginConstruction();
    static void EndConstruction();

    // Frame phase: Start for components not yet started, then Update for every active one.
    static void StartAndUpdate();
    static void ScheduleDestroy(GameObject* object, float delay);
    // Frame phase: destroys what is due.
    static void RunDeferredDestroys();
    // Replaces the active scene with `scene` built by `build`; kept objects stay.
    static void ReplaceScene(std::unique_ptr<Scene> scene, const std::function<void(Scene&)>& build);
    static void MoveRootToKept(GameObject& root);
    // Destroys every object, kept ones too (tests and shutdown).
    static void Reset();

private:
    friend class GameObject;
    friend class Component;

    static void Wake(Component& component);
    static void Attached(Component& component);
    static void Unregister(Component& component);
    // Puts the component in one of the frame's lists, at `index`, or takes it out of its list.
    static void Put(Component& component, std::uint8_t list, std::size_t index);
    static void Take(Component& component);
    static void Activated(GameObject& object);
    static void Deactivated(GameObject& object);
    static void DestroyNow(GameObject& object);
    static void Compact();
};
