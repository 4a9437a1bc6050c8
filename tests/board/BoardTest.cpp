/*
 * Builds the game scene's board for each test and feeds it maps from a temporary folder. SetUp
 * points Resources at that folder and fills the sprite tables with named blanks, so a test can
 * tell a picture by its name. WriteMap and SetUpBoard then load a level the way the tests need it,
 * and TearDown puts the shared resource root and level data back for the next test.
 */
#include "BoardTest.h"

#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/core/Resources.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/render/SpriteRenderer.h"
#include "play/GlobalData.h"
#include "scenes/GameSceneBoard.h"

void BoardTest::SetUp() {
    EngineTest::SetUp();
    // The process id in the folder name keeps test processes running side by side out of each
    // other's maps.
    assets = std::filesystem::temp_directory_path() / ("chainlings_board_" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "MapData");
    Resources::SetRoot(assets.string());

    World::BeginConstruction();
    game = BuildGameSceneBoard();
    World::EndConstruction();
    map = game->GetComponent<MapController>();
    pool = game->GetComponent<ObjectPool>();
    sprites = game->GetComponent<SpriteManager>();
    sprites->MonsterNormalSprites = Table("monster_", 5);
    sprites->MonsterSelectedSprites = Table("monster_selected_", 5);
    sprites->HBlitzSprites = Table("blitz_h_", 5);
    sprites->VBlitzSprites = Table("blitz_v_", 5);
    sprites->BombSprites = Table("bomb_", 5);
    sprites->ShovelSprites = Table("shovel_", 5);
    sprites->MineralSprites = Table("mineral_", 5);
    sprites->IceSprites = Table("ice_", 4);
    sprites->EggSprite = Table("egg", 1)[0];
    // Table numbers its pictures, so this one was made as "egg0". It is the last one added, which
    // is why back() reaches it.
    fakeSprites.back()->name = "egg";
}

void BoardTest::TearDown() {
    EngineTest::TearDown();
    GlobalData::UnloadLevelData();
    Resources::SetRoot(CHAINLINGS_ASSET_DIR);
    std::filesystem::remove_all(assets);
}

// The sprites are held by pointer, so the addresses handed out stay valid when fakeSprites grows
// for a later table.
std::vector<const Sprite*> BoardTest::Table(const std::string& prefix, int count) {
    std::vector<const Sprite*> table;
    for (int i = 0; i < count; ++i) {
        fakeSprites.push_back(std::make_unique<Sprite>());
        fakeSprites.back()->name = prefix + std::to_string(i);
        table.push_back(fakeSprites.back().get());
    }
    return table;
}

void BoardTest::WriteMap(int level, const std::string& text, int colours) {
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before LoadData reads it. Binary mode keeps line ends such as \r\n exactly as the test wrote
    // them.
    std::ofstream(assets / "MapData" / ("LevelData-" + std::to_string(level) + ".txt"), std::ios::binary) << text;
    GlobalData::LevelSetting1[level] = {0, 20, 0, 0, 0, colours};
}

void BoardTest::SetUpBoard(const std::vector<std::vector<int>>& rows, int colours) {
    std::ostringstream text;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) text << (c ? "\t" : "") << row[c];
        text << "\n";
    }
    WriteMap(1, text.str(), colours);
    map->LoadData(1);
    map->PrepareEgpool(0);
    map->PlaceInitialObjects();
}

MonsterController* BoardTest::PieceAt(int row, int col) const { return map->MonsterArray[std::size_t(row)][std::size_t(col)]; }

std::string BoardTest::PictureOf(const MonsterController& piece) const {
    const Sprite* s = piece.mainSprite ? piece.mainSprite->sprite() : nullptr;
    return s ? s->name : "";
}

MonsterController* BoardTest::MakePiece(int kind, int colour, Vector3 world) {
    auto* piece = pool->GetMonster()->GetComponent<MonsterController>();
    piece->transform().SetParent(map->BoardRoot, false);
    // Set after the parent, because SetParent with false keeps the local position and would move
    // the piece in the world. The piece is not entered in MonsterArray, so PieceAt won't find it.
    piece->transform().SetPosition(world);
    piece->InitObject(kind, colour);
    return piece;
}
