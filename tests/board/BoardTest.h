#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/MapController.h"
#include "board/MonsterController.h"
#include "board/ObjectPool.h"
#include "board/SpriteManager.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Sprite.h"
#include "support/EngineTest.h"

// The game scene's board objects with stand-in pictures named after their table and index
// ("monster_2", "ice_3", "egg"), and a folder of level maps written by the test.
class BoardTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes MapData/LevelData-<level> with `text` as it stands and gives the level a limit row
    // with `colours` colours.
    void WriteMap(int level, const std::string& text, int colours = 5);
    // LoadData + PrepareEgpool(0) + PlaceInitialObjects for a map given as rows of codes.
    void SetUpBoard(const std::vector<std::vector<int>>& rows, int colours = 5);
    MonsterController* PieceAt(int row, int col) const;
    std::string PictureOf(const MonsterController& piece) const;
    // A piece taken from the pool and initialised, standing at `world`.
    MonsterController* MakePiece(int kind, int colour, Vector3 world = {});

    GameObject* game = nullptr;
    MapController* map = nullptr;
    ObjectPool* pool = nullptr;
    SpriteManager* sprites = nullptr;
    std::filesystem::path assets;

private:
    std::vector<std::unique_ptr<Sprite>> fakeSprites;
    std::vector<const Sprite*> Table(const std::string& prefix, int count);
};
