/*
 * Writes an objective's count, picture and final mark into whichever widgets the cell has;
 * InitCell comes first, as it ties the cell to its objective.
 */
#include "play/ObjectiveCell.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ObjectiveCell::InitCell(int num, int id) {
    // Set before the early return, so that a cell without a picture can still be matched by id.
    ObjectiveID = id;
    if (info) info->SetText(std::to_string(num));
    if (!image) return;
    if (id >= 0 && id < int(ObjectSprites.size()))
        image->SetSprite(ObjectSprites[std::size_t(id)]);
    else
        Log::Warning("Objective cell has no picture for objective " + std::to_string(id));
}

void ObjectiveCell::SetNumber(int num, bool split, int maxnum) {
    if (!info) return;
    std::string text = std::to_string(num);
    if (split) text += "/" + std::to_string(maxnum);
    info->SetText(text);
}

void ObjectiveCell::SetFinalState(bool state, bool hidenumber) {
    // Set even without widgets, because RefreshObjective skips cells by this flag.
    Finalized = true;
    if (info) info->gameObject().SetActive(!hidenumber);
    if (!infoIcon) return;
    infoIcon->gameObject().SetActive(true);
    infoIcon->SetSprite(state ? SpritePassed : SpriteFailed);
}
