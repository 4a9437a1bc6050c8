/*
 * Gives the console commands with which a script reads and steers a running level. Each command
 * turns text arguments into a JSON answer, and those that need the board look it up through
 * LiveBoard, answering an error when the game scene is not active. Some only report state, one
 * swaps a piece directly into the board array, and the pointer commands queue input and run the
 * frames that consume it before they answer.
 */
#include "GameSceneCommands.h"

#include <optional>
#include <string>

#include "GameSceneBoard.h"
#include "board/MapController.h"
#include "board/MonsterController.h"
#include "board/ObjectPool.h"
#include "engine/app/Application.h"
#include "engine/automation/Console.h"
#include "engine/automation/EngineCommands.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "play/GameStat.h"
#include "play/GameplayController.h"
#include "play/GlobalData.h"
#include "play/TeachingCards.h"

namespace {
using Json = Console::Json;

// Null means that another scene is active or that no root holds a MapController. The board belongs
// to its scene, so commands fetch it anew instead of keeping the pointer.
MapController* LiveBoard() {
    Scene* scene = SceneManager::activeScene();
    if (!scene || scene->name() != GAME_SCENE) return nullptr;
    for (const auto& root : scene->roots())
        if (auto* map = root->GetComponentInChildren<MapController>()) return map;
    return nullptr;
}

const char* const NOT_IN_GAME = "the game scene is not loaded";

// Reads the arguments at `at` and `at + 1`. Further arguments are not rejected, so a command that
// wants an exact count checks it itself. row and col may already be overwritten when this returns
// false; use them only after true.
bool ParseCell(const Console::Args& args, std::size_t at, int& row, int& col) {
    return args.size() > at + 1 && Console::ParseInt(args[at], row) && Console::ParseInt(args[at + 1], col) && row >= 0 &&
           row < MapController::MAP_HEIGHT && col >= 0 && col < MapController::MAP_WIDTH;
}

// The four grids share the order [row][col], so one index pair reads the same cell in each. An
// empty cell gives 0, 0 and false; obstacle comes from the map, which tells an empty cell from one
// that cannot hold a piece.
Json Board(const Console::Args&) {
    MapController* map = LiveBoard();
    if (!map) return Console::Error(NOT_IN_GAME);
    Json kind = Json::array(), color = Json::array(), selectable = Json::array(), obstacle = Json::array();
    for (int r = 0; r < MapController::MAP_HEIGHT; ++r) {
        Json k = Json::array(), c = Json::array(), s = Json::array(), o = Json::array();
        for (int col = 0; col < MapController::MAP_WIDTH; ++col) {
            MonsterController* piece = map->MonsterArray[std::size_t(r)][std::size_t(col)];
            k.push_back(piece ? piece->ObjectID() : 0);
            c.push_back(piece ? piece->ObjectColor() : 0);
            s.push_back(piece ? piece->IsSelectable() : false);
            o.push_back(!map->CanPlaceObject(r, col));
        }
        kind.push_back(k);
        color.push_back(c);
        selectable.push_back(s);
        obstacle.push_back(o);
    }
    return {{"kind", kind}, {"color", color}, {"selectable", selectable}, {"obstacle", obstacle}};
}

// The meaning of the colour number depends on the kind: for ice it is the hits left, for an egg it
// is not checked at all, and for other kinds it runs from 0 to 4.
bool ValidColour(int kind, int colour) {
    if (kind == MonsterController::KIND_EGG) return true;
    if (kind == MonsterController::KIND_ICE) return colour >= 0 && colour <= MapController::ICE_HITS;
    return colour >= 0 && colour <= 4;
}

// All arguments and the cell are checked before the board is touched, so a refused command leaves
// the old piece where it was. For example, `place 2 3 1 4` puts kind 1 with colour 4 into row 2,
// column 3.
Json Place(const Console::Args& args) {
    MapController* map = LiveBoard();
    if (!map) return Console::Error(NOT_IN_GAME);
    int row = 0, col = 0, kind = 0, colour = 0;
    if (args.size() != 4 || !ParseCell(args, 0, row, col) || !Console::ParseInt(args[2], kind) ||
        !Console::ParseInt(args[3], colour))
        return Console::Error("usage: place R C KIND COLOR (R 0-7, C 0-5)");
    if (kind < MonsterController::KIND_MONSTER || kind > MonsterController::KIND_EGG) return Console::Error("KIND is 1 to 8");
    if (!ValidColour(kind, colour)) return Console::Error("COLOR is 0 to 4 (ice: hits left, 0 to 3)");
    if (!map->CanPlaceObject(row, col)) return Console::Error("that cell holds no piece");
    ObjectPool* pool = map->objectPool;
    if (!pool) return Console::Error("the board has no object pool");

    // A reference to the array slot, so that clearing it and storing the new piece below change
    // the board itself.
    auto& cell = map->MonsterArray[std::size_t(row)][std::size_t(col)];
    if (MonsterController* old = cell) {
        // Keeps the egg count in step with the array: replacing an egg by an egg takes one off
        // here and adds one below, leaving the count unchanged.
        if (old->ObjectID() == MonsterController::KIND_EGG) --map->currentEggCount;
        // The effect is a separate pooled object, so it goes back on its own and the link is
        // cleared before the piece itself is returned.
        if (old->effectController) pool->ReturnObjectToPool(old->effectController);
        old->effectController = nullptr;
        pool->ReturnObjectToPool(&old->gameObject());
        // If the pool then gives no piece, the command ends with an empty cell rather than a
        // pointer to a piece already returned.
        cell = nullptr;
    }
    GameObject* object = pool->GetMonster();
    auto* piece = object ? object->GetComponent<MonsterController>() : nullptr;
    if (!piece) return Console::Error("the pool gave no piece");
    // The parent is set before the position because CellCentre is measured in BoardRoot's space.
    object->transform().SetParent(map->BoardRoot, false);
    object->transform().SetLocalPosition(MapController::CellCentre(row, col));
    // _positionX holds the row and _positionY the column, not screen directions.
    piece->_positionX = row;
    piece->_positionY = col;
    if (piece->DebugText) piece->DebugText->SetText(MapController::CellLabel(row, col));
    piece->InitObject(kind, colour);
    // Relies on the numeric order of the kinds: those up to KIND_SHOVEL can be selected, those
    // above it cannot.
    piece->SetIsSelectable(kind <= MonsterController::KIND_SHOVEL);
    if (kind == MonsterController::KIND_EGG) ++map->currentEggCount;
    cell = piece;
    return Console::Ok();
}

// Answers where a cell's centre lies in the world and on the screen. Without a BoardRoot the local
// centre serves as the world position, and without a main camera the screen position is zero.
Json Cell(const Console::Args& args) {
    MapController* map = LiveBoard();
    if (!map) return Console::Error(NOT_IN_GAME);
    int row = 0, col = 0;
    if (args.size() != 2 || !ParseCell(args, 0, row, col)) return Console::Error("usage: cell R C (R 0-7, C 0-5)");
    Vector3 local = MapController::CellCentre(row, col);
    Vector3 world = map->BoardRoot ? map->BoardRoot->TransformPoint(local) : local;
    Json answer = {{"world", Console::Position(world.x, world.y, world.z)}};
    Camera* camera = Camera::main();
    Vector3 screen = camera ? camera->WorldToScreenPoint(world) : Vector3::zero();
    answer["screen"] = {Console::Number(screen.x), Console::Number(screen.y)};
    return answer;
}

// The same steps as in Cell, but kept as a plain vector that can be queued as a pointer position.
Vector2 CellOnScreen(const MapController& map, int row, int col) {
    Vector3 local = MapController::CellCentre(row, col);
    Vector3 world = map.BoardRoot ? map.BoardRoot->TransformPoint(local) : local;
    Camera* camera = Camera::main();
    Vector3 screen = camera ? camera->WorldToScreenPoint(world) : Vector3::zero();
    return {screen.x, screen.y};
}

// "R,C" as a cell on the board.
bool ParseCellPair(const std::string& text, int& row, int& col) {
    // "2,3" is split into "2" and "3", which ParseCell then checks like separate arguments; text
    // without a comma is refused.
    auto comma = text.find(',');
    if (comma == std::string::npos) return false;
    return ParseCell({text.substr(0, comma), text.substr(comma + 1)}, 0, row, col);
}

// The screen positions of "R,C" cells, or the error to answer.
std::optional<Json> CellsOnScreen(MapController& map, const Console::Args& args, const char* command, std::vector<Vector2>& out) {
    // An empty result means success. Since no arguments is an error, callers can rely on at least
    // one position in `out` afterwards. The first bad cell ends the reading, before a caller has
    // queued any input.
    if (args.empty()) return Console::Error(std::string("usage: ") + command + " R,C R,C ... (R 0-7, C 0-5)");
    for (const std::string& cell : args) {
        int row = 0, col = 0;
        if (!ParseCellPair(cell, row, col)) return Console::Error("not a cell: " + cell + " (R,C with R 0-7, C 0-5)");
        out.push_back(CellOnScreen(map, row, col));
    }
    return std::nullopt;
}

// Presses on the first cell, moves through the others and lets go on the last. Three cells take
// four frames: one for the press, two for the moves and one for the release.
Json Drag(const Console::Args& args) {
    MapController* map = LiveBoard();
    if (!map) return Console::Error(NOT_IN_GAME);
    std::vector<Vector2> path;
    if (auto error = CellsOnScreen(*map, args, "drag", path)) return *error;
    int frames = 0;
    Input::Queue({Input::Event::Kind::PointerMove, path.front()});
    Input::Queue({Input::Event::Kind::PointerDown, path.front()});
    RunConsoleFrames(1), ++frames;
    // Each cell gets a frame of its own, so the game sees the pointer stop at every one of them
    // instead of only at the last.
    for (std::size_t i = 1; i < path.size(); ++i) {
        Input::Queue({Input::Event::Kind::PointerMove, path[i]});
        RunConsoleFrames(1), ++frames;
    }
    Input::Queue({Input::Event::Kind::PointerUp, path.back()});
    RunConsoleFrames(1), ++frames;
    return {{"ok", true}, {"frames", frames}};
}

// Each cell pressed and let go in turn, a frame apart: a chain built by taps (tap to link).
Json Tap(const Console::Args& args) {
    MapController* map = LiveBoard();
    if (!map) return Console::Error(NOT_IN_GAME);
    std::vector<Vector2> taps;
    if (auto error = CellsOnScreen(*map, args, "tap", taps)) return *error;
    int frames = 0;
    for (Vector2 at : taps) {
        Input::Queue({Input::Event::Kind::PointerMove, at});
        Input::Queue({Input::Event::Kind::PointerDown, at});
        RunConsoleFrames(1), ++frames;
        Input::Queue({Input::Event::Kind::PointerUp, at});
        RunConsoleFrames(1), ++frames;
    }
    return {{"ok", true}, {"frames", frames}};
}

// Runs frames until the board is at rest. The answer is also ok when the frame limit or a quit
// request ended the wait, so it does not by itself prove rest. With a limit of 0 no frame is run.
Json Settle(const Console::Args& args) {
    int maxFrames = 3600;
    if (args.size() > 1 || (args.size() == 1 && (!Console::ParseInt(args[0], maxFrames) || maxFrames < 0)))
        return Console::Error("usage: settle [MAXFRAMES]");
    int frames = 0;
    for (;;) {
        // Looked up again on each pass, because the frame just run may have changed the scene and
        // with it the board.
        MapController* map = LiveBoard();
        if (!map) return Console::Error(NOT_IN_GAME);
        GameplayController* play = map->gameplayController;
        // A level that has not started yet counts as busy, so a settle right after loading waits
        // for the start; an ended one counts as idle whatever is still in process.
        bool idle = !play || play->isEnded || (play->isStarted && !play->IsOnProcess());
        if (idle || frames >= maxFrames || Application::quitRequested()) break;
        RunConsoleFrames(1), ++frames;
    }
    return {{"ok", true}, {"frames", frames}};
}

// collected and objectives are indexed by resource id, while starReq begins with rank 1 at index
// 0. Without a GameplayController the four state flags are false.
Json Stat(const Console::Args&) {
    MapController* map = LiveBoard();
    GameStat* stat = GameStat::Instance;
    if (!map || !stat) return Console::Error(NOT_IN_GAME);
    Json collected = Json::array(), objectives = Json::array(), stars = Json::array();
    for (int id = 0; id < GameStat::RESOURCE_COUNT; ++id) {
        collected.push_back(stat->GetResource(id));
        objectives.push_back(stat->GetObjectiveResource(id));
    }
    for (int rank = 1; rank <= 3; ++rank) stars.push_back(stat->GetStarReq(rank));
    GameplayController* play = map->gameplayController;
    return {{"level", GlobalData::GetCurrentLevel()},
            {"limitType", stat->GetLimitType()},
            {"limitCount", stat->GetLimitCount()},
            {"score", stat->GetResource(GameStat::MonsterType::SCORE)},
            {"collected", collected},
            {"objectives", objectives},
            {"starReq", stars},
            {"isStarted", play && play->isStarted},
            {"isPaused", play && play->isPaused},
            {"isEnded", play && play->isEnded},
            {"isOnProcess", play && play->IsOnProcess()},
            {"eggPool", map->eggPool},
            {"currentEggCount", map->currentEggCount},
            {"colorNumber", map->ColorNumber}};
}

// `cards on|off` lets a script meet the cards of new things, which headless runs play without;
// the answer says whether they show, the one on screen, and the level that brings each thing.
Json Cards(const Console::Args& args) {
    if (args.size() > 1 || (args.size() == 1 && args[0] != "on" && args[0] != "off"))
        return Console::Error("usage: cards [on|off]");
    // The switch is set before the answer is put together, so `enabled` already reflects it. It
    // needs no board, so a script can use it before the game scene is loaded; `showing` is then
    // null.
    if (args.size() == 1) TeachingCards::SetEnabled(args[0] == "on");
    Json firstLevels = Json::object();
    for (Novelties::Thing thing : Novelties::ON_LEVELS) firstLevels[Novelties::Name(thing)] = Novelties::FirstLevelWith(thing);
    Json answer = {{"enabled", TeachingCards::enabled()}, {"firstLevels", firstLevels}};
    MapController* map = LiveBoard();
    auto* cards = map ? map->GetComponent<TeachingCards>() : nullptr;
    answer["showing"] = cards && cards->showing() ? Json(Novelties::Name(cards->current())) : Json(nullptr);
    return answer;
}
}

void RegisterGameSceneCommands() {
    Console::Register("cards", Cards);
    Console::Register("board", Board);
    Console::Register("place", Place);
    Console::Register("cell", Cell);
    Console::Register("stat", Stat);
    Console::Register("drag", Drag);
    Console::Register("tap", Tap);
    Console::Register("settle", Settle);
}
