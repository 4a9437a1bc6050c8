#pragma once

#include "engine/objects/Component.h"
#include "engine/routines/Routine.h"

// The start-up scene: it holds the objects that live for the whole run and, after a short wait,
// opens the home menu (once an AtlasPreloader beside it has its atlases, and the home menu's sounds
// are made).
class LoadingSceneController : public Component {
public:
    static constexpr float WAIT_SECONDS = 3;
    static inline const char* const NEXT_SCENE = "HomeScene";

protected:
    void Start() override;

private:
    Routine LoadHome();
    Routine ApplyLanguage();
};
