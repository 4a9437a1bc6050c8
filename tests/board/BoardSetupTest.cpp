/*
 * Turns level maps, written as text, into a board and checks what stands in each cell. Most tests
 * go through SetUpBoard, which writes the map file and the level's limit row and then calls
 * LoadData, PrepareEgpool and PlaceInitialObjects in that order. The tests on colour count,
 * malformed text and an absent map make some of these calls themselves. Results are read from the
 * piece array, from the children of the board root for water, and from the log for bad maps.
 */
#include <set>
#include <string>
#include <vector>

#include "BoardTest.h"
#include "board/WaterCell.h"
#include "engine/core/Log.h"
#include "engine/objects/Transform.h"
#include "engine/render/TextMesh.h"
#include "play/GlobalData.h"

namespace {
constexpr float EPS = 1e-5f;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, EPS);
    EXPECT_NEAR(a.y, b.y, EPS);
    EXPECT_NEAR(a.z, b.z, EPS);
}
}

class BoardSetupTest : public BoardTest {
protected:
    // Water leaves its cell in the piece array null, so it has to be found among the board root's
    // children by its local position. The tolerance is far below the 0.725 between cell centres,
    // so a neighbour can't match. Returns null when no water stands on the cell.
    WaterCell* WaterAt(int row, int col) const {
        Vector3 centre = MapController::CellCentre(row, col);
        for (int i = 0; i < map->BoardRoot->childCount(); ++i) {
            Transform* child = map->BoardRoot->GetChild(i);
            auto* cell = child->gameObject().GetComponent<WaterCell>();
            if (cell && Vector3::Distance(child->localPosition(), centre) < EPS) return cell;
        }
        return nullptr;
    }
};

TEST_F(BoardSetupTest, CellCentresFollowTheGrid) {
    // A cell is 0.725 wide and its centre lies half of that inside. Column 5 gives x = 5 x 0.725 +
    // 0.3625 = 3.9875, and row 7 gives y = -(7 x 0.725 + 0.3625) = -5.4375, since rows count
    // downwards.
    ExpectNear(MapController::CellCentre(0, 0), {0.3625f, -0.3625f, 0});
    ExpectNear(MapController::CellCentre(7, 5), {3.9875f, -5.4375f, 0});
}

TEST_F(BoardSetupTest, WaterShowsBordersOnlyTowardsLandAndTheEdge) {
    // In map codes 0 is an open cell, 1 a blocked one and 2 water. Neither blocked cells nor water
    // take a piece.
    SetUpBoard({{2, 0, 0, 0, 0, 0},
                {2, 0, 0, 0, 0, 0},
                {1, 0, 0, 0, 0, 0},
                {0, 0, 2, 2, 0, 0},
                {0, 0, 0, 0, 0, 0},
                {0, 0, 0, 0, 0, 0},
                {0, 0, 0, 0, 0, 0},
                {0, 0, 0, 0, 0, 2}});
    struct Case {
        int row, col;
        bool top, left, right, bottom;
    };
    // A border is hidden only where the neighbour on that side is water. The edge of the board and
    // a blocked cell both count as land, so cell 1-0 loses its top border to the water above but
    // keeps the bottom one.
    const Case cases[] = {
        {0, 0, true, true, true, false},   // corner, water below
        {1, 0, false, true, true, true},   // water above, blocked cell below
        {3, 2, true, true, false, true},   // water to its right
        {3, 3, true, false, true, true},   // water to its left
        {7, 5, true, true, true, true},    // corner, all land around
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "-" + std::to_string(c.col));
        WaterCell* cell = WaterAt(c.row, c.col);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->TopBorder->activeSelf(), c.top);
        EXPECT_EQ(cell->LeftBorder->activeSelf(), c.left);
        EXPECT_EQ(cell->RightBorder->activeSelf(), c.right);
        EXPECT_EQ(cell->BottomBorder->activeSelf(), c.bottom);
        EXPECT_FALSE(map->CanPlaceObject(c.row, c.col));
        EXPECT_EQ(PieceAt(c.row, c.col), nullptr);
    }
    EXPECT_FALSE(map->CanPlaceObject(2, 0));
    EXPECT_EQ(PieceAt(2, 0), nullptr);
    EXPECT_EQ(WaterAt(2, 0), nullptr);
}

TEST_F(BoardSetupTest, EachCellCodeGivesItsPiece) {
    std::vector<std::vector<int>> rows(8, std::vector<int>(6, 0));
    // Codes 31 to 35 are minerals and 41 to 45 shovels, with the colour counted from the first
    // code: 33 gives mineral colour 33 - 31 = 2. Code 5 is ice, whose colour is the number of hits
    // it still takes, here 3.
    rows[0] = {5, 31, 35, 41, 45, 33};
    SetUpBoard(rows, 3);
    struct Case {
        int col, kind, colour;
        bool selectable;
        const char* picture;
    };
    // The level plays with three colours, yet codes 35 and 45 keep colour 4: the colour count
    // limits what open cells draw, not what the map sets.
    const Case cases[] = {
        {0, MonsterController::KIND_ICE, 3, false, "ice_3"},
        {1, MonsterController::KIND_MINERAL, 0, true, "mineral_0"},
        {2, MonsterController::KIND_MINERAL, 4, true, "mineral_4"},
        {3, MonsterController::KIND_SHOVEL, 0, true, "shovel_0"},
        {4, MonsterController::KIND_SHOVEL, 4, true, "shovel_4"},
        {5, MonsterController::KIND_MINERAL, 2, true, "mineral_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        MonsterController* piece = PieceAt(0, c.col);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->ObjectID(), c.kind);
        EXPECT_EQ(piece->ObjectColor(), c.colour);
        EXPECT_EQ(piece->IsSelectable(), c.selectable);
        EXPECT_EQ(PictureOf(*piece), c.picture);
        EXPECT_EQ(piece->PointSeed, 100);
    }
    // A mineral carries its dirt and a hidden selection glow.
    MonsterController* mineral = PieceAt(0, 1);
    ASSERT_TRUE(mineral->effectController);
    EXPECT_EQ(mineral->effectController->name(), "Dirt");
    ASSERT_TRUE(mineral->selectedEffectController);
    EXPECT_FALSE(mineral->selectedEffectController->activeSelf());

    // Three colours in play: the open cells draw only colours 0 to 2.
    std::set<int> colours;
    for (int r = 1; r < MapController::MAP_HEIGHT; ++r)
        for (int c = 0; c < MapController::MAP_WIDTH; ++c) {
            MonsterController* piece = PieceAt(r, c);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->ObjectID(), MonsterController::KIND_MONSTER);
            EXPECT_TRUE(piece->IsSelectable());
            colours.insert(piece->ObjectColor());
        }
    // Equality over the 42 open cells fails both when a colour above 2 is drawn and when one of
    // the three never turns up.
    EXPECT_EQ(colours, (std::set<int>{0, 1, 2}));
}

TEST_F(BoardSetupTest, PiecesKnowTheirCellAndLabelIt) {
    SetUpBoard(std::vector<std::vector<int>>(8, std::vector<int>(6, 0)));
    struct Case {
        int row, col;
        const char* label;
    };
    for (const Case& c : {Case{0, 0, "0-0"}, Case{3, 4, "3-4"}, Case{7, 5, "7-5"}}) {
        MonsterController* piece = PieceAt(c.row, c.col);
        ASSERT_NE(piece, nullptr);
        // _positionX holds the row and _positionY the column, the other way round from the local
        // position, where the column sets x.
        EXPECT_EQ(piece->_positionX, c.row);
        EXPECT_EQ(piece->_positionY, c.col);
        EXPECT_EQ(piece->DebugText->text(), c.label);
        EXPECT_EQ(piece->transform().parent(), map->BoardRoot);
        ExpectNear(piece->transform().localPosition(), MapController::CellCentre(c.row, c.col));
    }
}

TEST_F(BoardSetupTest, PrepareEgpoolArmsTheEggCheck) {
    EXPECT_FALSE(map->NeedCheckEgg);
    map->PrepareEgpool(3);
    EXPECT_EQ(map->eggPool, 3);
    EXPECT_EQ(map->currentEggCount, 0);
    EXPECT_TRUE(map->NeedCheckEgg);
}

TEST_F(BoardSetupTest, ColourCountComesFromTheLevelRowAndStaysInRange) {
    struct Case {
        int table, used;
    };
    // The count is held between 1 and 5: a table value of 9 becomes 5 and 0 becomes 1. The upper
    // limit matches the five pictures in each coloured sprite table.
    for (const Case& c : {Case{3, 3}, Case{5, 5}, Case{9, 5}, Case{0, 1}}) {
        WriteMap(2, "0\t0\t0\t0\t0\t0\n", c.table);
        map->LoadData(2);
        EXPECT_EQ(map->ColorNumber, c.used) << c.table;
    }
}

// A map with too few lines, a line too long, a cell that is no number and a mineral of a sixth
// colour: it loads, says what was wrong, and every missing or unknown cell is blocked.
TEST_F(BoardSetupTest, MalformedMapLoadsSafely) {
    WriteMap(7,
             "0\t0\tx\t0\t0\t0\r\n"
             "0\t0\t0\t0\t0\t0\t0\r\n"
             "0\t36\t0\t0\t0\t0\r\n"
             "0\t0\t0\t0\t0\r\n"
             "0\t0\t0\t0\t0\t0\r\n");
    EXPECT_TRUE(map->LoadData(7));
    map->PrepareEgpool(0);
    map->PlaceInitialObjects();

    EXPECT_TRUE(Log::Contains("Misforned input on line 2"));
    EXPECT_TRUE(Log::Contains("Misforned input on line 4"));
    EXPECT_TRUE(Log::Contains("Level 7 map has 5 lines instead of 8"));
    EXPECT_TRUE(Log::Contains("Level 7 map: cell 0-2 on line 1 has unknown code -1"));
    EXPECT_TRUE(Log::Contains("Level 7 map: cell 2-1 on line 3 has unknown code 36"));

    EXPECT_EQ(PieceAt(0, 2), nullptr);
    EXPECT_EQ(PieceAt(2, 1), nullptr);
    ASSERT_NE(PieceAt(3, 5), nullptr);  // the short line's missing cell is an open cell
    for (int r = 0; r < MapController::MAP_HEIGHT; ++r)
        for (int c = 0; c < MapController::MAP_WIDTH; ++c) {
            MonsterController* piece = PieceAt(r, c);
            EXPECT_EQ(piece == nullptr, r >= 5 || (r == 0 && c == 2) || (r == 2 && c == 1)) << r << "-" << c;
            EXPECT_EQ(map->CanPlaceObject(r, c), piece != nullptr);
            if (!piece) continue;
            EXPECT_EQ(piece->ObjectID(), MonsterController::KIND_MONSTER);
            EXPECT_GE(piece->ObjectColor(), 0);
            EXPECT_LT(piece->ObjectColor(), 5);
            EXPECT_EQ(piece->_positionX, r);
            EXPECT_EQ(piece->_positionY, c);
        }
}

TEST_F(BoardSetupTest, MissingMapGivesABlockedBoard) {
    // The level gets a limit row but no map file, so only the map lookup fails. Placing the
    // objects afterwards must still work and leave the whole board blocked.
    GlobalData::LevelSetting1[40] = {0, 20, 0, 0, 0, 4};
    EXPECT_FALSE(map->LoadData(40));
    map->PlaceInitialObjects();
    EXPECT_TRUE(Log::Contains("Level 40 has no map MapData/LevelData-40"));
    for (int r = 0; r < MapController::MAP_HEIGHT; ++r)
        for (int c = 0; c < MapController::MAP_WIDTH; ++c) {
            EXPECT_FALSE(map->CanPlaceObject(r, c));
            EXPECT_EQ(PieceAt(r, c), nullptr);
        }
}
