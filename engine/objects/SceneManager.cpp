/*
 * Maps scene names to builder functions and holds at most one requested load, which
 * ApplyPendingLoad later hands to World::ReplaceScene. A request only records the name, so the
 * caller's scene still stands when it returns.
 */
#include "engine/objects/SceneManager.h"

#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"

namespace {
std::map<std::string, SceneManager::Builder> builders;

struct PendingLoad {
    std::string name;
    std::int64_t notBeforeFrame = 0;
    std::shared_ptr<AsyncOperation> operation;
};
std::optional<PendingLoad> pending;
}

void SceneManager::RegisterScene(const std::string& name, Builder build) { builders[name] = std::move(build); }

bool SceneManager::HasScene(const std::string& name) { return builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Warning("Scene \"" + name + "\" does not exist; the load is ignored");
        return;
    }
    // Replaces a load that is still waiting, so the last request wins.
    pending = PendingLoad{name, 0, nullptr};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Log::Warning("Scene \"" + name + "\" does not exist; the load is ignored");
        return operation;
    }
    // Asked for in frame 10, it is held back until frame 11.
    pending = PendingLoad{name, Time::frameCount() + 1, operation};
    return operation;
}

Scene* SceneManager::activeScene() { return World::activeScene(); }

void SceneManager::ApplyPendingLoad() {
    if (!pending || Time::frameCount() < pending->notBeforeFrame) return;
    // Taken out before the scene is replaced, so that a load requested by a hook or by the builder
    // meanwhile survives for a later call.
    PendingLoad load = std::move(*pending);
    pending.reset();
    World::ReplaceScene(std::make_unique<Scene>(load.name), builders[load.name]);
    if (load.operation) {
        load.operation->progress = 1;
        load.operation->isDone = true;
    }
}

// Registered builders stay.
void SceneManager::Reset() { pending.reset(); }
