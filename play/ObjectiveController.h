#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/objects/Component.h"
#include "engine/objects/Template.h"

class ObjectiveCell;

// Builds, lays out and refreshes a row of objective cells for the current GameStat: one per
// place that lists objectives (the HUD, the opening banner, the failure popup, the play dialog).
class ObjectiveController : public Component {
public:
    // Where a collected piece flies when no cell of the row shows its objective.
    static inline const Vector3 DEFAULT_COLLECT_POSITION{0, 4, -5};

    ObjectiveCell* ScoreObjective = nullptr;
    ObjectiveCell* EggObjective = nullptr;
    GameObject* ObjectiveCellParent = nullptr;
    Template HUDObjectiveCellPrefab;
    std::vector<ObjectiveCell*> ObjectiveCells;
    float startRegion = 0;
    float endRegion = 0;

    void InitObjectives();
    void RefreshObjective(bool hideNumber);
    // Every cell shows "collected/required" and its passed or failed mark.
    void FinalizeAllObjective();
    Vector3 GetObjectiveCollectPos(int id) const;

private:
    // Where the layout put the fixed cells, so a row with only one of them shows it there even
    // after an earlier row moved it into a slot.
    bool homesTaken = false;
    Vector2 scoreHome;
    Vector2 eggHome;
};
