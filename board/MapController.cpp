/*
 * Turns a level number into a filled grid: the map's codes are read, repaired and split into an
 * obstacle table and starting pieces. LoadData must run before PlaceInitialObjects, because it
 * fills OriginData, which the placement reads, and ColorNumber, which bounds the random colours.
 * From then on MonsterArray holds the pieces in play, while ObstacleData tells the fall and the
 * refill which cells can take one. PrepareEgpool sets the egg counters those later steps work
 * with.
 */
#include "MapController.h"

#include <string>

#include "MonsterController.h"
#include "MyUtilities.h"
#include "ObjectPool.h"
#include "WaterCell.h"
#include "engine/core/LogBudget.h"
#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/TextMesh.h"
#include "play/GameplayController.h"
#include "play/GlobalData.h"
#include "play/HUDController.h"

// Row 2, column 3 gives x = 0.725 * 3 + 0.3625 = 2.5375 and y = -(0.725 * 2 + 0.3625) = -1.8125.
// Rows off the board work too: FillObjects passes r - 8 to get a start above the top edge.
Vector3 MapController::CellCentre(int row, int column) {
    return {GRID_SIZE * float(column) + GRID_SIZE * 0.5f, -(GRID_SIZE * float(row) + GRID_SIZE * 0.5f), 0};
}

std::string MapController::CellLabel(int row, int column) {
    return std::to_string(row) + "-" + std::to_string(column);
}

bool MapController::IsKnownCode(int code) {
    if (code == CODE_OPEN || code == CODE_BLOCKED || code == CODE_WATER || code == CODE_ICE) return true;
    // Minerals and shovels carry colour (units digit - 1) and there are five colours.
    int units = code % 10;
    // 34 passes as a mineral of colour 3 and 45 as a shovel of colour 4, while 30, 36 and 40 fail
    // on the units digit.
    return code >= 30 && code <= 49 && units >= 1 && units <= 5;
}

void MapController::OnEnable() {
    // Either lookup can come back null, so FillObjects and LiveBoard::Died test these pointers
    // before use.
    gameplayController = GetComponent<GameplayController>();
    hudController = GetComponent<HUDController>();
}

bool MapController::LoadData(int level) {
    bool found = false;
    OriginData = MyUtilities::ParseFile("MapData/LevelData-" + std::to_string(level), MAP_WIDTH, &found);
    // CodeAt indexes without a range check, so the map must have its full size before the loop
    // below reads it.
    NormaliseMap(level, found);

    for (auto& row : ObstacleData) row.fill(false);
    for (int r = 0; r < MAP_HEIGHT; ++r)
        for (int c = 0; c < MAP_WIDTH; ++c) {
            int code = CodeAt(r, c);
            ObstacleData[std::size_t(r)][std::size_t(c)] = code == CODE_BLOCKED || code == CODE_WATER;
        }

    const std::vector<int>* limits = GlobalData::GetLimitRow(level);
    // Without a limit row of at least six entries, ColorNumber keeps the value it had, which is 5
    // on a new object.
    if (!limits || limits->size() < 6) return found;
    int colours = (*limits)[5];
    if (colours < 1 || colours > 5) {
        Log::Warning("Level " + std::to_string(level) + " asks for " + std::to_string(colours) +
                     " colours; the board has 1 to 5");
        colours = colours < 1 ? 1 : 5;
    }
    ColorNumber = colours;
    return found;
}

// The board holds exactly MAP_HEIGHT rows of known codes; whatever the map lacks is a blocked cell.
void MapController::NormaliseMap(int level, bool found) {
    std::string name = "Level " + std::to_string(level);
    if (!found) {
        Log::Error(name + " has no map MapData/LevelData-" + std::to_string(level) + "; every cell is blocked");
    } else if (OriginData.size() != std::size_t(MAP_HEIGHT)) {
        Log::Warning(name + " map has " + std::to_string(OriginData.size()) + " lines instead of " +
                     std::to_string(MAP_HEIGHT) + "; missing rows are blocked and extra ones ignored");
    }
    // Pads or trims in one step: a map of 7 lines gains a blocked row at index 7, one of 10 lines
    // loses indexes 8 and 9. Rows already there keep their width, so ParseFile has to deliver
    // MAP_WIDTH codes in each.
    OriginData.resize(std::size_t(MAP_HEIGHT), std::vector<int>(std::size_t(MAP_WIDTH), CODE_BLOCKED));
    LogBudget unknown(name + " map: cells with an unknown code");
    for (int r = 0; r < MAP_HEIGHT; ++r)
        for (int c = 0; c < MAP_WIDTH; ++c) {
            int& code = OriginData[std::size_t(r)][std::size_t(c)];
            if (IsKnownCode(code)) continue;
            unknown.Warning([&] {
                return name + " map: cell " + CellLabel(r, c) + " on line " + std::to_string(r + 1) +
                       " has unknown code " + std::to_string(code) + "; it is blocked";
            });
            // Overwritten only after the warning, which reads code by reference and would
            // otherwise report 1 instead of the code found.
            code = CODE_BLOCKED;
        }
    unknown.Finish();
}

int MapController::CodeAt(int row, int col) const { return OriginData[std::size_t(row)][std::size_t(col)]; }

// Eggs reach the board only through ChooseNewPiece during a refill, never from the map. Until this
// is called NeedCheckEgg stays false and KillEggInBottom returns at once.
void MapController::PrepareEgpool(int n) {
    eggPool = n;
    currentEggCount = 0;
    NeedCheckEgg = true;
}

void MapController::PlaceInitialObjects() {
    // OriginData is empty until LoadData has run, and CodeAt would index past its end.
    if (OriginData.size() != std::size_t(MAP_HEIGHT)) {
        Log::Error("The board is set up before its map is loaded");
        return;
    }
    for (int r = 0; r < MAP_HEIGHT; ++r)
        for (int c = 0; c < MAP_WIDTH; ++c) {
            if (CodeAt(r, c) != CODE_WATER) continue;
            // Off the board counts as land, so a water area is outlined at the board's edge too.
            int top = r >= 1 ? CodeAt(r - 1, c) : 0;
            int bottom = r < MAP_HEIGHT - 1 ? CodeAt(r + 1, c) : 0;
            int left = c >= 1 ? CodeAt(r, c - 1) : 0;
            int right = c < MAP_WIDTH - 1 ? CodeAt(r, c + 1) : 0;
            GameObject* water = Instantiate(WaterCellPrefab, BoardRoot);
            if (!water) continue;
            water->transform().SetLocalPosition(CellCentre(r, c));
            // The sides are passed as top, left, right, bottom, which is not the order they are
            // read in above.
            if (auto* cell = water->GetComponent<WaterCell>()) cell->SetupCell(CODE_WATER, top, left, right, bottom);
        }

    // Emptied before the pool is checked, so a board without a pool ends up with no pieces rather
    // than an earlier set.
    for (auto& row : MonsterArray)
        for (auto& cell : row) cell = nullptr;
    if (!objectPool) {
        Log::Error("The board has no object pool; no pieces are placed");
        return;
    }
    for (int r = 0; r < MAP_HEIGHT; ++r)
        for (int c = 0; c < MAP_WIDTH; ++c) {
            int code = CodeAt(r, c);
            if (code == CODE_BLOCKED || code == CODE_WATER) continue;
            GameObject* object = objectPool->GetMonster();
            auto* piece = object ? object->GetComponent<MonsterController>() : nullptr;
            if (!piece) continue;
            object->transform().SetParent(BoardRoot, false);
            object->transform().SetLocalPosition(CellCentre(r, c));
            // _positionX holds the row and _positionY the column. RerollMap indexes MonsterArray
            // with them, so they must name the cell the piece is stored in.
            piece->_positionX = r;
            piece->_positionY = c;
            if (piece->DebugText) piece->DebugText->SetText(CellLabel(r, c));
            if (code == CODE_OPEN) {
                piece->InitObject(MonsterController::KIND_MONSTER, Random::Range(0, ColorNumber));
                piece->SetIsSelectable(true);
            } else if (code == CODE_ICE) {
                // For ice the colour slot carries the hits left, starting at 3, so ObjectColor of
                // an ice block is not a colour.
                piece->InitObject(MonsterController::KIND_ICE, ICE_HITS);
                piece->SetIsSelectable(false);
            } else {
                // After NormaliseMap only 31 to 35 and 41 to 45 get here; 43 becomes a shovel of
                // colour 2.
                int kind = code < 40 ? MonsterController::KIND_MINERAL : MonsterController::KIND_SHOVEL;
                piece->InitObject(kind, code % 10 - 1);
                piece->SetIsSelectable(true);
            }
            MonsterArray[std::size_t(r)][std::size_t(c)] = piece;
        }
}

MonsterController* MapController::GetMonsterAtPosition(int row, int col) const {
    // Lets the move search probe around edge pieces: row -1 gives null, where indexing the grid
    // directly would read outside it.
    if (!OnBoard(row, col)) return nullptr;
    return MonsterArray[std::size_t(row)][std::size_t(col)].get();
}
