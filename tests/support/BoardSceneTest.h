#pragma once

#include <string>
#include <vector>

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
    void SetUp() override;

    void SetBoard(const std::vector<std::string>& rows);
    std::vector<std::string> Board() const;
    MonsterController* At(int row, int col) const;
    MonsterController* Place(int row, int col, int kind, int colour);
    void SetObjectives(std::vector<int> counts);
    int Score() const;
    // Sounds played since the last call.
    std::vector<std::string> Sounds();
    // Every piece on the board stands in its cell and in one cell only.
    void ExpectConsistent() const;

    GameObject* boardObject = nullptr;
    MapController* map = nullptr;
    ObjectPool* pool = nullptr;
    GameStat* stat = nullptr;
    GameplayController* gameplay = nullptr;
};
