#include "play/LevelStartCheck.h"

#include <string_view>

#include "board/MapController.h"
#include "board/MyUtilities.h"
#include "engine/core/Resources.h"
#include "play/GlobalData.h"

namespace {
// Why the board a map's text describes cannot be played, or nothing. A map is read as far as it
// goes, but a text with no well-formed row at all (six cells, each a known code) is no map, and
// one whose cells hold no piece is no level.
std::string MapProblem(std::string_view text) {
    int row = 0;
    int wellFormedRows = 0;
    bool holdsAPiece = false;
    std::size_t lineStart = 0;
    while (lineStart < text.size() && row < MapController::MAP_HEIGHT) {
        std::size_t lineEnd = text.find_first_of("\r\n", lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (line.empty()) continue;
        ++row;
        int cells = 0;
        bool known = true;
        std::size_t cellStart = 0;
        while (cellStart <= line.size()) {
            std::size_t cellEnd = line.find('\t', cellStart);
            if (cellEnd == std::string_view::npos) cellEnd = line.size();
            const int code = MyUtilities::ParseCell(line.substr(cellStart, cellEnd - cellStart));
            cellStart = cellEnd + 1;
            if (++cells > MapController::MAP_WIDTH) continue;
            known = known && MapController::IsKnownCode(code);
            holdsAPiece = holdsAPiece || (MapController::IsKnownCode(code) && code != MapController::CODE_BLOCKED &&
                                          code != MapController::CODE_WATER);
        }
        // A short line's missing cells read 0: open cells.
        if (cells < MapController::MAP_WIDTH) holdsAPiece = true;
        wellFormedRows += cells == MapController::MAP_WIDTH && known;
    }
    if (wellFormedRows == 0) return "no line is a row of six cell codes";
    if (!holdsAPiece) return "no cell holds a piece";
    return "";
}
}

std::string LevelStartCheck::WhyNot(int level) {
    GlobalData::LoadLevelData();
    if (!GlobalData::LevelSetting1.count(level)) return "it has no row in LevelSetting1";
    if (!GlobalData::LevelSetting2.count(level)) return "it has no row in LevelSetting2";
    const std::string map = "MapData/LevelData-" + std::to_string(level);
    auto text = Resources::LoadText(map);
    if (!text) return "it has no map " + map;
    const std::string problem = MapProblem(*text);
    if (!problem.empty()) return "its map " + map + " cannot be read: " + problem;
    return "";
}
