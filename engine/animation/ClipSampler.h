#pragma once

#include <string>

struct AnimationClip;
class GameObject;

// Writes a clip's pose at a time into an object and its children. A target that is missing (a
// child path, a renderer, an exposed field, a sprite) is skipped with one log line, never a crash.
class ClipSampler {
public:
    static void Apply(const AnimationClip& clip, float time, GameObject& root);
    // Calls a clip event's operation on `object`'s components; false (and one log line per name)
    // when no component there exposes it.
    static bool CallOperation(GameObject& object, const std::string& operation);
};
