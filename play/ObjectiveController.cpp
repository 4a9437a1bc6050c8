/*
 * Turns the required counts in the current GameStat into a row of cells and keeps their numbers up
 * to date. InitObjectives has to run first: it clears the old row, then fills ObjectiveCells in id
 * order with instantiated cells and at most one fixed cell, which comes last. Refreshing,
 * finalizing and finding a collect position all walk that list and use each cell's ObjectiveID to
 * look up its objective.
 */
#include "play/ObjectiveController.h"

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "play/GameStat.h"
#include "play/ObjectiveCell.h"

namespace {
void SetActive(ObjectiveCell* cell, bool active) {
    if (cell) cell->gameObject().SetActive(active);
}

RectTransform* Rect(ObjectiveCell* cell) { return cell ? cell->GetComponent<RectTransform>() : nullptr; }
}

void ObjectiveController::InitObjectives() {
    // Read on the first call only: later, the layout loop below may have moved a fixed cell, and
    // its slot would be mistaken for its home.
    if (!homesTaken) {
        homesTaken = true;
        if (RectTransform* rect = Rect(ScoreObjective)) scoreHome = rect->anchoredPosition();
        if (RectTransform* rect = Rect(EggObjective)) eggHome = rect->anchoredPosition();
    }
    if (RectTransform* rect = Rect(ScoreObjective)) rect->SetAnchoredPosition(scoreHome);
    if (RectTransform* rect = Rect(EggObjective)) rect->SetAnchoredPosition(eggHome);
    SetActive(ScoreObjective, false);
    SetActive(EggObjective, false);
    for (ObjectiveCell*& cell : ObjectiveCells) {
        // The fixed cells can be in the list too, but they are reused by the next row, so they are
        // only hidden and never destroyed here.
        if (cell && cell != ScoreObjective && cell != EggObjective) Destroy(&cell->gameObject());
        cell = nullptr;
    }
    ObjectiveCells.clear();

    GameStat* stat = GameStat::Instance;
    if (!stat) return;
    // Stays false for a row with just a fixed cell, which then keeps its home position instead of
    // being given a slot.
    bool generated = false;
    for (int id = 0; id < GameStat::RESOURCE_COUNT; ++id) {
        const int count = stat->GetObjectiveResource(id);
        if (count < 1) continue;
        // The fixed score or egg cell closes the row; nothing after it gets a cell.
        if (id == GameStat::MonsterType::EGG || id == GameStat::MonsterType::SCORE) {
            ObjectiveCell* fixed = id == GameStat::MonsterType::EGG ? EggObjective : ScoreObjective;
            if (!fixed) {
                Log::Warning("Objective row has no fixed cell for objective " + std::to_string(id));
                break;
            }
            fixed->gameObject().SetActive(true);
            fixed->InitCell(count, id);
            ObjectiveCells.push_back(fixed);
            break;
        }
        GameObject* made = HUDObjectiveCellPrefab
                               ? Instantiate(HUDObjectiveCellPrefab, ObjectiveCellParent ? &ObjectiveCellParent->transform() : nullptr)
                               : nullptr;
        ObjectiveCell* cell = made ? made->GetComponent<ObjectiveCell>() : nullptr;
        if (!cell) {
            Log::Warning("Objective row cannot make a cell for objective " + std::to_string(id));
            // An instance without an ObjectiveCell would otherwise stay in the scene with nothing
            // in the row pointing to it.
            if (made) Destroy(made);
            continue;
        }
        cell->InitCell(count, id);
        ObjectiveCells.push_back(cell);
        generated = true;
    }
    if (!generated) return;

    // Each cell is centred in an equal share of the region: from -150 to 150 with three cells, a
    // slot is 100 wide and the centres are -100, 0 and 100. The list cannot be empty here, since
    // generated is set only after a cell was added.
    const float slot = (endRegion - startRegion) / float(ObjectiveCells.size());
    for (std::size_t k = 0; k < ObjectiveCells.size(); ++k) {
        RectTransform* rect = Rect(ObjectiveCells[k]);
        if (!rect) continue;
        Vector2 at = rect->anchoredPosition();
        at.x = startRegion + slot * float(k) + slot / 2;
        rect->SetAnchoredPosition(at);
    }
}

void ObjectiveController::RefreshObjective(bool hideNumber) {
    GameStat* stat = GameStat::Instance;
    if (!stat) return;
    const int SCORE = GameStat::MonsterType::SCORE;
    // The score counts up as "collected/required" and gets no final mark here; the loop below
    // leaves it out.
    if (ScoreObjective && ScoreObjective->gameObject().activeSelf())
        ScoreObjective->SetNumber(stat->GetResource(SCORE), true, stat->GetObjectiveResource(SCORE));
    for (ObjectiveCell* cell : ObjectiveCells) {
        if (!cell || cell->Finalized || cell->ObjectiveID == SCORE) continue;
        const int required = stat->GetObjectiveResource(cell->ObjectiveID);
        const int collected = stat->GetResource(cell->ObjectiveID);
        // The other objectives count down: 10 required and 4 collected show 6. Once the count is
        // reached the cell is finalized, and later refreshes pass it by.
        cell->SetNumber(required - collected, false, 0);
        if (collected >= required) cell->SetFinalState(true, hideNumber);
    }
}

void ObjectiveController::FinalizeAllObjective() {
    GameStat* stat = GameStat::Instance;
    if (!stat) return;
    for (ObjectiveCell* cell : ObjectiveCells) {
        if (!cell) continue;
        const int required = stat->GetObjectiveResource(cell->ObjectiveID);
        const int collected = stat->GetResource(cell->ObjectiveID);
        // Cells already finalized are rewritten as well, which replaces their countdown and shows
        // a number that RefreshObjective may have hidden.
        cell->SetNumber(collected, true, required);
        cell->SetFinalState(collected >= required, false);
    }
}

Vector3 ObjectiveController::GetObjectiveCollectPos(int id) const {
    for (ObjectiveCell* cell : ObjectiveCells) {
        if (!cell || cell->ObjectiveID != id) continue;
        return cell->image ? cell->image->transform().position() : cell->transform().position();
    }
    return DEFAULT_COLLECT_POSITION;
}
