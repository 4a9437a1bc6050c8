/*
 * At start, creates a "Cell" object with the board_cell sprite under `backdrop` for each map cell
 * that CanPlaceObject accepts.
 */
#include "BoardBackdrop.h"

#include "board/MapController.h"
#include "engine/objects/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

void BoardBackdrop::Start() {
    if (!mapController || !backdrop) return;
    const Sprite* tile = SpriteAtlas::Find("board_cell");
    for (int r = 0; r < MapController::MAP_HEIGHT; ++r)
        for (int c = 0; c < MapController::MAP_WIDTH; ++c) {
            // Asked once, at start: tiles do not follow later changes to the map.
            if (!mapController->CanPlaceObject(r, c)) continue;
            GameObject* cell = GameObject::Create("Cell", backdrop);
            cell->transform().SetLocalPosition(MapController::CellCentre(r, c));
            cell->AddComponent<SpriteRenderer>()->SetSprite(tile);
        }
}
