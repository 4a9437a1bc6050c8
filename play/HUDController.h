#pragma once

#include "engine/core/Vector.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

// The head-up display of the game scene. The board reaches it through Instance, which may be null.
class HUDController : public Component {
public:
    // Where a collected piece flies when no objective cell shows its id.
    static inline const Vector3 DEFAULT_COLLECT_POSITION{0, 4, -5};

    static Ref<HUDController> Instance;

    void InitStatus();
    void InitLimit();
    void InitObjectives();
    // Rewrites the limit counter.
    void RefreshHUD();
    void RefreshObjective();
    Vector3 GetObjectiveCollectPos(int id) const;

protected:
    void OnEnable() override;
};
