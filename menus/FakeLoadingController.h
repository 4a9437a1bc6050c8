#pragma once

#include <memory>
#include <string>

#include "engine/objects/Component.h"
#include "engine/routines/Routine.h"

class AtlasPreloader;

// The loading scene: every load through it shows it for at least a second of game time, then the
// requested scene comes in from the background.
class FakeLoadingController : public Component {
public:
    static inline const char* const SCENE_NAME = "FakeLoading";
    static constexpr float MIN_SHOW_SECONDS = 1;
    // Where a request for a scene that does not exist leads instead.
    static inline const char* const FALLBACK_SCENE = "HomeScene";

    // Kept across scene changes; only AsyncLoadScene changes it.
    static std::string NextSceneName;

    // The one way to load a scene through the loading scene.
    static void AsyncLoadScene(const std::string& name);

protected:
    void Start() override;

private:
    Routine LoadNextScene();

    std::string next;
    AtlasPreloader* preloader = nullptr;
};
