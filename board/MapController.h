#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/KillRules.h"
#include "engine/core/Vector.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Template.h"
#include "engine/routines/Routine.h"

class GameplayController;
class HUDController;
class MonsterController;
class ObjectPool;
class Transform;

// The board's owner: its constants and coordinates, the level map, and the pieces in their cells.
// Board space is BoardRoot's local space: origin at the board's top-left corner, x to the right,
// y up, so rows run down into negative y.
class MapController : public Component {
public:
    static inline const float GRID_SIZE = 0.725f;
    static inline const float GRID_NON_TOUCH_BORDER = 0.1f;
    static inline const int MAP_WIDTH = 6;
    static inline const int MAP_HEIGHT = 8;
    static inline const float DROP_SPEED = 0.1f;
    static inline const float FINISH_STAR_SPEED = 0.25f;
    // Scales how long finish stars and collected pieces fly: below 1 for players who want less
    // motion. Only the times change, never what is drawn or killed.
    static inline float FlightScale = 1;
    static constexpr int BOMB_RATE = 100;
    static constexpr int H_BLITZ_RATE = 100;
    static constexpr int V_BLITZ_RATE = 100;

    // Cell codes of a level map.
    static constexpr int CODE_OPEN = 0;
    static constexpr int CODE_BLOCKED = 1;
    static constexpr int CODE_WATER = 2;
    static constexpr int CODE_ICE = 5;
    static constexpr int ICE_HITS = 3;

    using Grid = std::array<std::array<Ref<MonsterController>, MAP_WIDTH>, MAP_HEIGHT>;

    // Centre of cell (row, column) in board space.
    static Vector3 CellCentre(int row, int column);
    // A cell's name, "row-column" ("3-4"): the label a piece shows, and how log lines name a cell.
    static std::string CellLabel(int row, int column);
    // Whether a code is one the map format defines; anything else is treated as blocked.
    static bool IsKnownCode(int code);

    Template WaterCellPrefab;
    Template MonsterPrefab;  // unused: pieces come from objectPool
    Template FinishStarPrefab;
    Transform* BoardRoot = nullptr;
    Transform* StarRoot = nullptr;
    ObjectPool* objectPool = nullptr;
    Grid MonsterArray;
    std::vector<std::vector<int>> OriginData;
    std::array<std::array<bool, MAP_WIDTH>, MAP_HEIGHT> ObstacleData{};
    int ColorNumber = 5;
    GameplayController* gameplayController = nullptr;
    HUDController* hudController = nullptr;
    int eggPool = 0;
    int currentEggCount = 0;
    bool NeedCheckEgg = false;
    std::vector<Ref<MonsterController>> theList;
    // Told when a chain's last member has died, before the board falls (the bot's check listens).
    std::function<void()> chainKilled;

    // Reads the level's map into OriginData (always MAP_HEIGHT rows of MAP_WIDTH codes), builds
    // ObstacleData and takes ColorNumber from the level's limit row. False when the level has no
    // map: the board is then all blocked.
    bool LoadData(int level);
    void PrepareEgpool(int n);
    // No range check: callers pass cells inside the board.
    bool CanPlaceObject(int row, int col) const { return !ObstacleData[std::size_t(row)][std::size_t(col)]; }
    // Draws the water cells and places the first pieces.
    void PlaceInitialObjects();
    // The piece in a cell; null off the board or for an empty cell.
    MonsterController* GetMonsterAtPosition(int row, int col) const;

    // The kill of a piece with everything it sets off (MapControllerChainKill.cpp), the move
    // search and reroll (MapControllerMoveSearch.cpp), and the settling of the board after a
    // chain: gravity, refill, eggs and finish stars (MapControllerGravity.cpp).
    void KillMonsterAt(int row, int col, int forcePointSeed);
    // A released chain, its members in the order drawn; each KillNextMember kills one, false
    // once all have had their turn.
    KillRules::ChainKill BeginChainKill(std::vector<KillReach::Cell> members);
    bool KillNextMember(KillRules::ChainKill& chain);
    bool HasAvailableMove();
    void CollectLinkedColor(int px, int py, int color, std::vector<Ref<MonsterController>>& list, int time);
    void RerollMap();
    Routine DropObjectsToBottom();
    Routine FillObjects();
    bool KillEggInBottom();
    Routine SpawnFinishStar();

    // Normal monsters, bombs and blitzes that can be picked: what a reroll moves or recolours.
    static bool IsRerollable(const MonsterController* piece);
    // Rounds of 10 swaps a reroll tries before it recolours pieces to make a move.
    static constexpr int REROLL_MAX_ROUNDS = 100;

protected:
    void OnEnable() override;

private:
    void NormaliseMap(int level, bool found);
    int CodeAt(int row, int col) const;

    bool OnBoard(int row, int col) const { return row >= 0 && row < MAP_HEIGHT && col >= 0 && col < MAP_WIDTH; }
    bool FindMoveByRecolouring(bool apply);
    void ChooseNewPiece(MonsterController& piece);
};
