/*
 * Lays out the game scene's board from text rows, reads it back the same way and feeds touches to
 * it. SetUp builds the objects and fetches the components that the other methods go through, so it
 * has to run first. SetBoard turns rows into blocked-cell flags and hands the pieces to Place, and
 * Board writes the same two arrays back as text. Pieces are borrowed from the pool, so the old
 * piece of a cell is returned before the cell is filled again.
 */
#include "support/BoardSceneTest.h"

#include <set>
#include <sstream>

#include "audio/GameSounds.h"
#include "board/MapController.h"
#include "board/MonsterController.h"
#include "board/ObjectPool.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "scenes/GameSceneBoard.h"

void BoardSceneTest::SetUp() {
    EngineTest::SetUp();
    // Drops sounds left by an earlier test, which Sounds would otherwise report in this one.
    GameSounds::TakePlayed();
    World::BeginConstruction();
    boardObject = BuildGameSceneBoard();
    World::EndConstruction();
    pool = boardObject->GetComponent<ObjectPool>();
    stat = boardObject->GetComponent<GameStat>();
    gameplay = boardObject->GetComponent<GameplayController>();
    map = boardObject->GetComponent<MapController>();
    SetBoard(std::vector<std::string>(8, ".. .. .. .. .. .."));
}

// Returns the cell's old piece to the pool first, since the map keeps one piece per cell.
// ObstacleData is not touched, so a piece placed on a blocked cell makes ExpectConsistent fail.
MonsterController* BoardSceneTest::Place(int row, int col, int kind, int colour) {
    if (MonsterController* old = map->MonsterArray[row][col]) {
        pool->ReturnObjectToPool(&old->gameObject());
        map->MonsterArray[row][col] = nullptr;
    }
    GameObject* object = pool->GetMonster();
    auto* piece = object->GetComponent<MonsterController>();
    object->transform().SetParent(map->BoardRoot, false);
    object->transform().SetLocalPosition(MapController::CellCentre(row, col));
    // _positionX holds the row and _positionY the column, the pairing ExpectConsistent checks.
    piece->_positionX = row;
    piece->_positionY = col;
    piece->InitObject(kind, colour);
    // "13" has kind 1 and can be selected; "73" has kind 7 and cannot.
    piece->SetIsSelectable(kind >= 1 && kind <= 6);
    map->MonsterArray[row][col] = piece;
    return piece;
}

void BoardSceneTest::SetBoard(const std::vector<std::string>& rows) {
    ASSERT_EQ(rows.size(), 8u);
    for (int r = 0; r < 8; ++r) {
        std::istringstream in(rows[r]);
        for (int c = 0; c < 6; ++c) {
            std::string cell;
            in >> cell;
            // A row with too few cells leaves the string empty and fails here, with the cells
            // before it already replaced.
            ASSERT_EQ(cell.size(), 2u) << "row " << r << " column " << c;
            if (MonsterController* old = map->MonsterArray[r][c]) {
                pool->ReturnObjectToPool(&old->gameObject());
                map->MonsterArray[r][c] = nullptr;
            }
            // Blocked and water cells set the same flag, so Board gives "##" for a cell written as
            // "~~".
            map->ObstacleData[std::size_t(r)][std::size_t(c)] = cell == "##" || cell == "~~";
            if (cell == ".." || map->ObstacleData[r][c]) continue;
            Place(r, c, cell[0] - '0', cell[1] - '0');
        }
    }
}

std::vector<std::string> BoardSceneTest::Board() const {
    std::vector<std::string> rows;
    for (int r = 0; r < 8; ++r) {
        std::string line;
        for (int c = 0; c < 6; ++c) {
            if (c) line += ' ';
            MonsterController* piece = map->MonsterArray[r][c];
            if (piece)
                line += std::to_string(piece->ObjectID()) + std::to_string(piece->ObjectColor());
            else
                line += map->ObstacleData[r][c] ? "##" : "..";
        }
        rows.push_back(line);
    }
    return rows;
}

MonsterController* BoardSceneTest::At(int row, int col) const { return map->MonsterArray[row][col]; }

void BoardSceneTest::SetObjectives(std::vector<int> counts) {
    // Shorter lists are filled up with zeros to nine entries, longer ones are cut.
    counts.resize(9);
    stat->SetObjective(counts);
}

int BoardSceneTest::Score() const { return stat->GetResource(5); }

std::vector<std::string> BoardSceneTest::Sounds() {
    return GameSounds::TakePlayed();
}

void BoardSceneTest::ExpectConsistent() const {
    std::set<MonsterController*> seen;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 6; ++c) {
            MonsterController* piece = map->MonsterArray[r][c];
            if (!piece) continue;
            EXPECT_FALSE(map->ObstacleData[r][c]) << "piece in a cell that holds none at " << r << "," << c;
            EXPECT_TRUE(seen.insert(piece).second) << "piece in two cells, second at " << r << "," << c;
            EXPECT_EQ(piece->_positionX, r);
            EXPECT_EQ(piece->_positionY, c);
            EXPECT_TRUE(piece->gameObject().activeInHierarchy()) << "idle piece on the board at " << r << "," << c;
        }
    }
}

std::vector<std::string> BoardSceneTest::NoMoveBoard() {
    std::vector<std::string> rows;
    for (int r = 0; r < 8; ++r) {
        std::string line;
        // Neighbours differ by 1 along a row, by 2 down a column and by 3 or 1 on the diagonals,
        // never by a multiple of 5. Row 0 has colours 0 1 2 3 4 0 and row 1 has 2 3 4 0 1 2.
        for (int c = 0; c < 6; ++c) line += (c ? " 1" : "1") + std::to_string((2 * r + c) % 5);
        rows.push_back(line);
    }
    return rows;
}

Vector3 BoardSceneTest::CellWorld(int row, int col) const {
    return map->BoardRoot->TransformPoint(MapController::CellCentre(row, col));
}

void BoardSceneTest::TouchPath(std::initializer_list<std::pair<int, int>> cells) {
    bool first = true;
    for (auto [r, c] : cells) {
        if (first)
            gameplay->TouchBegan(CellWorld(r, c));
        else
            gameplay->TouchMoved(CellWorld(r, c));
        first = false;
    }
}
