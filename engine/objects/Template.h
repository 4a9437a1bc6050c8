#pragma once

#include <functional>
#include <string>

#include "engine/core/Vector.h"

class GameObject;
class Transform;

// A named factory for objects, the way a layout keeps a prefab. An instance is named exactly as
// its template; its components are awoken only after the whole object is built.
struct Template {
    std::string name;
    std::function<void(GameObject&)> build;

    explicit operator bool() const { return bool(build); }
};

GameObject* Instantiate(const Template& prototype, Transform* parent = nullptr);
GameObject* Instantiate(const Template& prototype, Vector3 position, Transform* parent = nullptr);
// Removes the object at the end of the frame, or at the end of the first frame `delay` game
// seconds from now.
void Destroy(GameObject* object, float delay = 0);
void DontDestroyOnLoad(GameObject* object);
