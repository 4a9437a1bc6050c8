#pragma once

#include <functional>
#include <memory>
#include <string>

class Scene;

// A scene load running in the background; the scene replaces the active one when isDone.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};

// Scenes by name. A load replaces the active scene at the end of the frame (objects kept across
// loads stay); a background load does so at the end of the next frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, Builder build);
    static bool HasScene(const std::string& name);
    // An unknown name is logged and ignored.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene* activeScene();

    // Engine side: frame phase that carries out a requested load.
    static void ApplyPendingLoad();
    static void Reset();
};
