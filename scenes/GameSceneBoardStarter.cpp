/*
 * Prepares the current level in one pass at start: level data is loaded, limits and objectives go
 * to the shared GameStat, the map places its pieces, and tiles are laid under the usable cells. A
 * missing map, GameStat or level stops it before anything is placed.
 */
#include "GameSceneBoardStarter.h"

#include <string>

#include "board/MapController.h"
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "play/GameStat.h"
#include "play/GlobalData.h"

void GameSceneBoardStarter::Start() {
    GlobalData::LoadLevelData();
    int level = GlobalData::GetCurrentLevel();
    GameStat* stat = GameStat::Instance;
    if (!mapController || !stat) return;
    if (!GlobalData::HasLevel(level) || !mapController->LoadData(level)) {
        Log::Error("Level " + std::to_string(level) + " cannot be started");
        return;
    }
    stat->SetLimit(*GlobalData::GetLimitRow(level));
    stat->SetObjective(*GlobalData::GetObjectiveRow(level));
    // The egg objective is read back from stat, so SetObjective has to run first.
    mapController->PrepareEgpool(stat->GetObjectiveResource(GameStat::MonsterType::EGG));
    mapController->PlaceInitialObjects();

    if (!backdrop) return;
    const Sprite* tile = SpriteAtlas::Find("board_cell");
    for (int r = 0; r < MapController::MAP_HEIGHT; ++r)
        for (int c = 0; c < MapController::MAP_WIDTH; ++c) {
            if (!mapController->CanPlaceObject(r, c)) continue;
            GameObject* cell = GameObject::Create("Cell", backdrop);
            // The position is local to backdrop, whose x and y must match BoardRoot's for tiles to
            // lie under pieces.
            cell->transform().SetLocalPosition(MapController::CellCentre(r, c));
            cell->AddComponent<SpriteRenderer>()->SetSprite(tile);
        }
}
