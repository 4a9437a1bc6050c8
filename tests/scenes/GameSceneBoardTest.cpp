/*
 * Drives the real game scene through console commands and checks the JSON they answer against the
 * level tables and against live objects in the scene. The fixture registers the scene and its
 * commands before each test; Open then chooses the level, loads the scene and lets it run briefly
 * before a test looks at it. The current level is held in GlobalData, outside the scene, so it
 * outlives a scene and has to be put back after each test.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/automation/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "play/GameplayController.h"
#include "play/GlobalData.h"
#include "scenes/GameSceneBoard.h"
#include "scenes/GameSceneCommands.h"
#include "support/EngineTest.h"

class GameSceneBoardTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameScene();
        RegisterGameSceneCommands();
    }
    void TearDown() override {
        // Dropped along with the level number, so that a test never starts on tables an earlier
        // one read, perhaps from another resource folder.
        GlobalData::UnloadLevelData();
        GlobalData::SetCurrentLevel(29);
        EngineTest::TearDown();
    }
    void Open(int level) {
        // The level is chosen before the load, because LoadScene is given only the scene's name.
        GlobalData::SetCurrentLevel(level);
        SceneManager::LoadScene(GAME_SCENE);
        Frames(2);
    }
    static Console::Json Run(const std::string& line) { return Console::Execute(line); }
};

// Open is not called here, so these well-formed commands have nothing but the absent scene to fail
// on.
TEST_F(GameSceneBoardTest, CommandsNeedTheGameScene) {
    for (const char* line : {"board", "place 0 0 1 0", "cell 0 0", "stat"})
        EXPECT_TRUE(Run(line).contains("error")) << line;
}

TEST_F(GameSceneBoardTest, BoardShowsTheLevelAsLaidOut) {
    Open(12);
    // The arrays are indexed by row, then column. Kind 0 means that the cell holds no piece, which
    // is true of water and of a blocked cell alike.
    auto board = Run("board");
    EXPECT_EQ(board["kind"][0][0], 0);  // water
    EXPECT_EQ(board["obstacle"][0][0], true);
    EXPECT_EQ(board["kind"][2][1], 7);
    EXPECT_EQ(board["color"][2][1], 3);
    EXPECT_EQ(board["selectable"][2][1], false);
    EXPECT_EQ(board["kind"][4][2], 6);
    EXPECT_EQ(board["kind"][6][3], 5);
    EXPECT_EQ(board["color"][6][3], 1);
    EXPECT_EQ(board["kind"][7][5], 0);  // blocked
    EXPECT_EQ(board["kind"][3][3], 1);
    EXPECT_EQ(board["selectable"][3][3], true);

    // The level's rows as the tables hold them: six moves more than written, one taken at the start.
    const std::vector<int>& limit = *GlobalData::GetLimitRow(12);
    // In the limit row, index 1 is the number of moves, 2 to 4 are the star scores and 5 is the
    // number of colours. A written limit of 20, for example, would show as 25 here.
    auto stat = Run("stat");
    EXPECT_EQ(stat["level"], 12);
    EXPECT_EQ(stat["limitType"], 0);
    EXPECT_EQ(stat["limitCount"], limit[1] + 6 - 1);
    EXPECT_EQ(stat["objectives"], Console::Json(*GlobalData::GetObjectiveRow(12)));
    EXPECT_EQ(stat["starReq"], Console::Json({limit[2], limit[3], limit[4]}));
    EXPECT_EQ(stat["colorNumber"], limit[5]);
}

TEST_F(GameSceneBoardTest, PlacePutsAPieceAsTheBoardWould) {
    Open(1);
    // The arguments are row, column, kind and colour. The second command hits the same cell, so a
    // piece already there must give way instead of causing an error.
    EXPECT_EQ(Run("place 3 3 2 4"), Console::Ok());
    EXPECT_EQ(Run("place 3 3 7 2"), Console::Ok());  // replaces the bomb
    auto board = Run("board");
    EXPECT_EQ(board["kind"][3][3], 7);
    EXPECT_EQ(board["color"][3][3], 2);
    EXPECT_EQ(board["selectable"][3][3], false);
    // Each line breaks one rule: a row past 7, an unknown kind, an unknown colour, a colour that
    // kind 7 does not take although kind 2 took it above, a missing argument, and a word for a
    // number.
    for (const char* bad : {"place 8 0 1 0", "place 0 0 9 0", "place 0 0 1 5", "place 0 0 7 4", "place 0 0 1", "place a 0 1 0"})
        EXPECT_TRUE(Run(bad).contains("error")) << bad;
    Open(12);
    EXPECT_TRUE(Run("place 0 0 1 0").contains("error"));  // water holds no piece
}

// The board is centred on the world origin and the stars' space lies over the board's.
TEST_F(GameSceneBoardTest, CellsAreCentredOnTheWorldOrigin) {
    Open(1);
    // Cells are 0.725 apart both ways: five steps between six columns make 3.625, half of which is
    // 1.8125, and seven steps between eight rows make 5.075, half of which is 2.5375. Row 0 is at
    // the top, so its y is positive.
    EXPECT_EQ(Run("cell 0 0")["world"], Console::Json::parse("[-1.8125,2.5375,0.0]"));
    EXPECT_EQ(Run("cell 7 5")["world"], Console::Json::parse("[1.8125,-2.5375,0.0]"));
    auto screen = Run("cell 0 0")["screen"];
    EXPECT_EQ(screen, Console::Json::parse("[95.0,197.0]"));
    GameObject* game = SceneManager::activeScene()->FindRoot("GameController");
    ASSERT_NE(game, nullptr);
    Vector3 board = game->FindPath("BoardRoot")->transform().position();
    Vector3 stars = game->FindPath("StarRoot")->transform().position();
    // Only x and y have to agree; depth is left out of the comparison.
    EXPECT_EQ(board.x, stars.x);
    EXPECT_EQ(board.y, stars.y);
}

// Every shipped level has its map, so the tables are read from a folder that holds no maps.
TEST_F(GameSceneBoardTest, ALevelWithoutAMapIsRefused) {
    std::string folder = (std::filesystem::temp_directory_path() / "chainlings-tables-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so it needs the string's own buffer, and
    // the path below may be built only after it has run.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::filesystem::path tables = folder;
    for (const char* name : {"LevelSetting1.txt", "LevelSetting2.txt"})
        std::filesystem::copy_file(std::filesystem::path(CHAINLINGS_ASSET_DIR) / name, tables / name);
    // The root has to change before Open, which is what makes the game look for the tables and the
    // map.
    Resources::SetRoot(tables.string());
    Open(13);
    std::filesystem::remove_all(tables);
    EXPECT_TRUE(Log::Contains("Level 13 cannot be started"));
    // The scene still comes up and answers commands after the refusal, but with no piece in its
    // cells.
    auto board = Run("board");
    for (const auto& row : board["kind"])
        for (const auto& kind : row) EXPECT_EQ(kind, 0);
}

TEST_F(GameSceneBoardTest, DragPlaysAChainAndSettleWaitsForTheBoard) {
    EXPECT_TRUE(Run("drag 0,0 0,1").contains("error")) << "needs the game scene";
    Open(1);
    auto* play = SceneManager::activeScene()->FindRoot("GameController")->GetComponent<GameplayController>();
    ASSERT_NE(play, nullptr);
    // Set by hand so that the chain is accepted without first running through the opening.
    play->isStarted = true;
    // Three pieces of one colour side by side give a known chain, whatever the level dealt there.
    for (int col = 0; col < 3; ++col) Run("place 0 " + std::to_string(col) + " 1 3");
    int before = Run("stat")["limitCount"];

    Console::Json dragged = Run("drag 0,0 0,1 0,2");
    EXPECT_EQ(dragged["frames"], 4) << "down, two moves, up";
    // The drag returns after its four input frames while the chain is still being worked off;
    // settle is what runs the frames until the board is idle.
    EXPECT_TRUE(Run("stat")["isOnProcess"]);
    Console::Json settled = Run("settle");
    EXPECT_GT(settled["frames"].get<int>(), 0);
    Console::Json stat = Run("stat");
    EXPECT_FALSE(stat["isOnProcess"]);
    // The whole chain costs one move, not one for each piece.
    EXPECT_EQ(stat["limitCount"], before - 1);
    EXPECT_EQ(stat["score"], 300);
    EXPECT_EQ(Run("settle")["frames"], 0) << "an idle board settles at once";

    // In turn: no cells, a cell off the board, a wrong separator, a negative count and a word for
    // a number.
    for (const char* bad : {"drag", "drag 0,0 9,9", "drag 0;0", "settle -1", "settle x"})
        EXPECT_TRUE(Run(bad).contains("error")) << bad;
}
