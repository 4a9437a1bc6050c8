#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "support/EngineTest.h"

class GameObject;
class GameplayController;
class GameStat;
class MapController;
class MonsterController;
class ObjectPool;

// The game scene's board objects, with the board laid out by the test rather than by a level map.
//
// Boards are written as 8 rows of 6 cells separated by blanks: ".." an empty open cell, "##" a
// blocked cell, "~~" a water cell, otherwise two digits, the piece's kind and colour ("13" a red
// monster, "73" an ice block with three hits left).
class BoardSceneTest : public EngineTest {
protected:
    // Five colours laid out so that no two touching pieces share one: a full board with no move.
    static std::vector<std::string> NoMoveBoard();

    void SetUp() override;

    void SetBoard(const std::vector<std::string>& rows);
    std::vector<std::string> Board() const;
    MonsterController* At(int row, int col) const;
    MonsterController* Place(int row, int col, int kind, int colour);
    void SetObjectives(std::vector<int> counts);
    int Score() const;
    // Sounds played since the last call.
    std::vector<std::string> Sounds();
    // The world position of a cell's centre.
    Vector3 CellWorld(int row, int col) const;
    // The finger goes down on the first cell and moves over the others, as the gameplay
    // controller sees it (no release).
    void TouchPath(std::initializer_list<std::pair<int, int>> cells);
    // Every piece on the board stands in its cell and in one cell only.
    void ExpectConsistent() const;

    GameObject* boardObject = nullptr;
    MapController* map = nullptr;
    ObjectPool* pool = nullptr;
    GameStat* stat = nullptr;
    GameplayController* gameplay = nullptr;
};
