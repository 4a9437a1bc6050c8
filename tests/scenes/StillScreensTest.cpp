#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/LaunchOptions.h"
#include "engine/automation/Console.h"
#include "engine/automation/EngineCommands.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Renderer.h"
#include "play/GlobalData.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressKeys.h"
#include "scenes/GameSetup.h"
#include "support/ConsoleScripts.h"
#include "support/EngineTest.h"
#include "support/PrefsFolder.h"

namespace {
// A screen that waits for the player draws nothing: a component that asks for a redraw every
// frame (placing a widget where it already is, setting a colour it already has) would keep the
// window presenting 60 frames a second for nothing.
class StillScreensTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = UseFreshPrefsFolder("still");
        RegisterEngineCommands();
        Renderer::InstallDrawPhase();
        RegisterGame(LaunchOptions{});
        GlobalData::SetCurrentLevel(1);
        // The first-level guide's hand moves on every frame, as it should: this player has seen it.
        PlayerPrefs::SetBool(ProgressKeys::FIRST_LEVEL_GUIDE_SEEN, true);
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(dir);
    }

    void Run(const std::vector<std::string>& lines) { ConsoleScripts::RunAll(lines); }
    // Frames drawn over one second of nothing happening.
    long PresentsOverASecond() {
        long before = Renderer::framesPresented();
        Frames(60);
        return Renderer::framesPresented() - before;
    }

    std::filesystem::path dir;
};

TEST_F(StillScreensTest, NoStillScreenDrawsAFrameWhileNothingChanges) {
    struct Screen {
        const char* name;
        std::vector<std::string> reach;  // from the screen before; then it has time to settle
    };
    const std::vector<Screen> screens = {
        {"start-up logo", {"load StartupScene", "frames 40"}},
        {"home", {"frames 400"}},
        {"tutorial", {"press MenuCanvas/Buttons/TutorialButton", "frames 60"}},
        {"home again", {"key back", "frames 60"}},
        {"level map", {"press MenuCanvas/PlayButton", "frames 400"}},
        {"play dialog", {"press MapCanvas/ScrollView/Pages/Page1/Level1", "frames 60"}},
        {"level waiting for input", {"press ConfirmPlayMenu/ConfirmPlayPopup/PlayButton", "frames 600"}},
        {"pause popup", {"press HUDCanvas/HUDBar/PauseButton", "frames 60"}},
        {"level resumed", {"press PopupCanvas/PausePopup/ResumeButton", "frames 60"}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        Run(screen.reach);
        EXPECT_EQ(PresentsOverASecond(), 0) << Console::Execute("scene").dump();
    }
}

using ConsoleScripts::ChainOfTwelve;

TEST_F(StillScreensTest, NorDoTheLevelsEndingPopups) {
    GlobalData::SetCurrentLevel(1);
    Run({"load GameScene", "frames 320"});
    Run(ChainOfTwelve(0));
    Run(ChainOfTwelve(1));
    Run({"frames 1600"});
    ASSERT_TRUE(Console::Execute("find PopupCanvas/WinPopup")["visible"].get<bool>());
    EXPECT_EQ(PresentsOverASecond(), 0) << "win popup";

    GlobalData::SetCurrentLevel(7);
    Run({"load GameScene", "frames 5400"});
    ASSERT_TRUE(Console::Execute("find PopupCanvas/LosePopup")["visible"].get<bool>());
    EXPECT_EQ(PresentsOverASecond(), 0) << "lose popup";
}

// The first picture of a screen is the one every later frame repeats: nothing drawn for the first
// time at a size (water banks, the map's chapters, a backdrop) lands a pixel off or stretched
// differently from the copies that later frames draw.
TEST_F(StillScreensTest, TheFirstFrameOfAScreenLooksLikeTheNext) {
    auto samePictureTwice = [](const char* name) {
        RgbaImage first = Renderer::Capture(), second = Renderer::Capture();
        ASSERT_EQ(first.pixels.size(), second.pixels.size()) << name;
        std::size_t differ = 0;
        for (std::size_t i = 0; i < first.pixels.size(); ++i) differ += first.pixels[i] != second.pixels[i];
        EXPECT_EQ(differ, 0u) << name;
    };
    Run({"load StartupScene", "frames 440"});
    samePictureTwice("home");
    Run({"press MenuCanvas/PlayButton", "frames 400"});
    samePictureTwice("level map");
    GlobalData::SetCurrentLevel(7);  // water in both bottom corners
    Run({"load GameScene", "frames 2"});
    samePictureTwice("a level with water");
}
}
