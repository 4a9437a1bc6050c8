#include <cstddef>
#include <cstdint>
#include <set>

#include "FuzzGame.h"
#include "board/MapController.h"
#include "board/MonsterController.h"
#include "engine/core/Log.h"
#include "play/LevelStartCheck.h"

// Any text as a level's map is refused, or sets the level up without a crash and leaves a board of
// 8 rows of known codes, every piece in its own cell and none where no piece can stand; a huge
// damaged map logs a few lines, not one per fault.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame::Start();
    FuzzGame::WriteResource("MapData/LevelData-1", FuzzGame::Text(data, size));
    FuzzGame::OpenGameScene(1, 3);

    if (Log::Lines().size() > 40) FuzzGame::Fail("a damaged map flooded the log");
    if (!LevelStartCheck::WhyNot(1).empty()) return 0;
    MapController* board = FuzzGame::Board();
    if (!board) FuzzGame::Fail("the game scene has no board");
    if (board->OriginData.size() != std::size_t(MapController::MAP_HEIGHT)) FuzzGame::Fail("the map is not 8 rows");
    std::set<const MonsterController*> seen;
    for (int r = 0; r < MapController::MAP_HEIGHT; ++r)
        for (int c = 0; c < MapController::MAP_WIDTH; ++c) {
            if (!MapController::IsKnownCode(board->OriginData[std::size_t(r)][std::size_t(c)])) FuzzGame::Fail("an unknown code stayed on the board");
            const MonsterController* piece = board->MonsterArray[r][c];
            if (!piece) continue;
            if (board->ObstacleData[std::size_t(r)][std::size_t(c)]) FuzzGame::Fail("a piece stands on an obstacle");
            if (!seen.insert(piece).second) FuzzGame::Fail("a piece stands in two cells");
            if (piece->_positionX != r || piece->_positionY != c) FuzzGame::Fail("a piece does not know its cell");
        }
    return 0;
}
