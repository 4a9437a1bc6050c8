/*
 * Plays one walk through the game at each listed screen shape, driving it by console commands and
 * checking what is drawn and laid out. SetUp fixes the size and safe insets before a scene loads,
 * and the test then goes from screen to screen in play order, so each step relies on the one
 * before it having arrived. At every stop one helper captures the picture, examines its border and
 * asks the console for the buttons. Size and insets are global, so TearDown puts them back for
 * later tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ads/ThirdPartyLibs.h"
#include "engine/app/LaunchOptions.h"
#include "engine/automation/Console.h"
#include "engine/automation/EngineCommands.h"
#include "engine/automation/Inspector.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "play/GlobalData.h"
#include "scenes/GameSetup.h"
#include "support/ConsoleScripts.h"
#include "support/EngineTest.h"
#include "support/PrefsFolder.h"

namespace {
using Json = Console::Json;

struct Shape {
    int width, height;
    Screen::Insets insets;  // left, top, right, bottom
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Shape. A
// failing case then reads "390x844 insets 0,47,0,34" rather than a dump of bytes.
void PrintTo(const Shape& s, std::ostream* out) {
    *out << s.width << "x" << s.height << " insets " << s.insets.left << "," << s.insets.top << "," << s.insets.right
         << "," << s.insets.bottom;
}

// Every scene, played through at one screen shape: nothing black along the edges, every button
// that can be pressed inside the safe area, the board whole and clear of the bars, and a chain
// drawn by touch scores.
class ScreenShapesTest : public EngineTest, public testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = UseFreshPrefsFolder("shapes");
        RegisterEngineCommands();
        Renderer::InstallDrawPhase();
        RegisterGame(LaunchOptions{});
        GlobalData::SetCurrentLevel(1);
        // Size and insets are set here, before the test body loads its first scene, so layouts are
        // built for this shape from the start.
        Screen::SetSize(GetParam().width, GetParam().height);
        Screen::SetSafeInsets(GetParam().insets);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Both values are static and outlive the fixture; without this reset the next test in the
        // process would inherit the last shape.
        Screen::SetSize(480, 800);
        Screen::SetSafeInsets({});
        std::filesystem::remove_all(dir);
    }

    Json Run(const std::string& line) {
        Json answer = Console::Execute(line);
        // A failed command is recorded with its line and answer but does not stop the test; the
        // answer is returned either way.
        EXPECT_FALSE(answer.contains("error")) << line << ": " << answer.dump();
        return answer;
    }
    void RunAll(const std::vector<std::string>& lines) { ConsoleScripts::RunAll(lines); }

    ScreenRect RectOf(const std::string& path) {
        GameObject* object = FindObjectByPath(path);
        EXPECT_TRUE(object) << path;
        // A missing object fails the expectation and yields an empty rectangle, so the caller goes
        // on without dereferencing null.
        return object ? Inspector::Locate(*object) : ScreenRect{};
    }

    // The safe area, with half a pixel of slack for rounding.
    bool InSafeArea(const ScreenRect& r) const {
        const Shape& s = GetParam();
        // For 390x844 with insets 0,47,0,34 a rectangle may span y from 46.5 to 810.5 and x from
        // -0.5 to 390.5.
        return r.x >= s.insets.left - 0.5f && r.y >= s.insets.top - 0.5f &&
               r.x + r.width <= s.width - s.insets.right + 0.5f && r.y + r.height <= s.height - s.insets.bottom + 0.5f;
    }

    void ExpectNoBarsAndButtonsInTheSafeArea(const std::string& screen) {
        SCOPED_TRACE(screen);
        RgbaImage shot = Renderer::Capture();
        // A fatal assertion in a helper leaves only the helper; the test body carries on with the
        // next screen. Matching widths also keep the pixel arithmetic below in step with the
        // shape.
        ASSERT_EQ(shot.width, GetParam().width);
        // Neither bars nor the camera's bare background: the scene's own pictures reach every edge.
        Color bare = Camera::main() ? Camera::main()->backgroundColor : Color::black();
        // Turns a 0 to 1 colour channel into the byte scale of the capture, rounding to nearest:
        // 0.5 becomes 127.5 and then 128. The background is matched exactly, so the rounding
        // matters.
        auto channel = [](float c) { return int(std::lround(c * 255)); };
        int uncovered = 0, edge = 0;
        auto look = [&](int x, int y) {
            // Rows are stored one after another with four bytes a pixel: in a 480 wide picture, x
            // 1 and y 2 start at byte (2 * 480 + 1) * 4 = 3844.
            const std::uint8_t* p = &shot.pixels[(std::size_t(y) * std::size_t(shot.width) + std::size_t(x)) * 4];
            ++edge;
            bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
            bool background = p[0] == channel(bare.r) && p[1] == channel(bare.g) && p[2] == channel(bare.b);
            if (black || background) ++uncovered;
        };
        // The two loops walk the four borders and count each corner twice, so 480x800 gives 2 *
        // 480 + 2 * 800 = 2560 looks.
        for (int x = 0; x < shot.width; ++x) look(x, 0), look(x, shot.height - 1);
        for (int y = 0; y < shot.height; ++y) look(0, y), look(shot.width - 1, y);
        EXPECT_EQ(uncovered, 0) << "of " << edge << " edge pixels";

        int pressable = 0;
        const Json buttons = Run("buttons");
        for (const Json& button : buttons["buttons"]) {
            const std::string path = button["path"];
            // A disabled button is skipped before the lookup, since it may lie anywhere.
            if (!button["interactable"].get<bool>()) continue;
            GameObject* object = FindObjectByPath(path);
            ASSERT_TRUE(object) << path;
            ScreenRect r = Inspector::Locate(*object);
            // A button that a press at its centre does not reach (scrolled out of its view, under
            // a popup) cannot be pressed where it stands.
            GameObject* hit = EventSystem::RaycastAt({r.x + r.width / 2, r.y + r.height / 2});
            bool reached = false;
            // The ray may hit a child such as a label or picture, so the walk climbs the parents
            // until it meets the button or runs out; a null hit counts as not reached.
            for (GameObject* o = hit; o && !reached; o = o->parent()) reached = o == object;
            if (!reached) continue;
            ++pressable;
            EXPECT_TRUE(InSafeArea(r)) << path << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }
        // Without this, a screen whose buttons were all skipped would pass with nothing checked.
        EXPECT_GT(pressable, 0);
    }

    std::filesystem::path dir;
};

using ConsoleScripts::ChainOfTwelve;

TEST_P(ScreenShapesTest, EveryScreenFillsTheShapeAndKeepsItsButtonsInTheSafeArea) {
    RunAll({"load StartupScene", "frames 40"});
    ExpectNoBarsAndButtonsInTheSafeArea("start-up logo");  // its skip area is a button
    Run("frames 400");
    ExpectNoBarsAndButtonsInTheSafeArea("home");
    RunAll({"press MenuCanvas/Buttons/TutorialButton", "frames 60"});
    ExpectNoBarsAndButtonsInTheSafeArea("tutorial");
    RunAll({"key back", "frames 60", "press MenuCanvas/PlayButton", "frames 20"});
    // Checked only 20 frames after the press, while the loading scene is still the active one; the
    // 400 frames that follow carry it on to the map.
    EXPECT_EQ(Run("scene")["scene"], "FakeLoading");
    Run("frames 400");
    ExpectNoBarsAndButtonsInTheSafeArea("level map");
    RunAll({"press MapCanvas/ScrollView/Pages/Page1/Level1", "frames 60"});
    ExpectNoBarsAndButtonsInTheSafeArea("play dialog");
    RunAll({"press ConfirmPlayMenu/ConfirmPlayPopup/PlayButton", "frames 600"});
    ASSERT_EQ(Run("scene")["scene"], "GameScene");
    ExpectNoBarsAndButtonsInTheSafeArea("level");

    // The board: every cell wholly on screen, below the HUD and above the banner ad.
    ScreenRect hud = RectOf("HUDCanvas/HUDBar");
    ScreenRect banner = RectOf("AdService/Banner");
    Json first = Run("cell 0 0"), next = Run("cell 1 1");
    // The cells differ by one column, so the distance between their centres in x is the cell's
    // width in pixels. It also serves as the height of the boxes below.
    const float cell = next["screen"][0].get<float>() - first["screen"][0].get<float>();
    ASSERT_GT(cell, 0);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c) {
            Json at = Run("cell " + std::to_string(r) + " " + std::to_string(c))["screen"];
            // The console gives centres, so half a cell is taken off: centre 100,200 with a cell
            // of 60 gives a box from 70,170 to 130,230.
            ScreenRect box{at[0].get<float>() - cell / 2, at[1].get<float>() - cell / 2, cell, cell};
            EXPECT_TRUE(InSafeArea(box)) << r << "," << c;
            EXPECT_GE(box.y, hud.y + hud.height) << r << "," << c;
            EXPECT_LE(box.y + box.height, banner.y) << r << "," << c;
        }

    // A chain of three drawn by a finger scores.
    std::vector<Json> points;
    // The same piece is placed on three neighbouring cells of row 3, so the chain does not depend
    // on what the level dealt there.
    for (int c = 0; c < 3; ++c) {
        Run("place 3 " + std::to_string(c) + " 1 0");
        points.push_back(Run("cell 3 " + std::to_string(c))["screen"]);
    }
    auto touch = [&](const char* phase, const Json& p) {
        Run(std::string("touch ") + phase + " " + std::to_string(p[0].get<float>()) + " " + std::to_string(p[1].get<float>()));
        // One frame after each phase lets the game handle it before the next one is sent.
        Run("frames 1");
    };
    touch("began", points[0]);
    touch("moved", points[1]);
    touch("moved", points[2]);
    // The finger lifts where it last moved, so the end of the touch adds no further cell.
    touch("ended", points[2]);
    // The score is read only after the board has settled.
    Run("settle");
    EXPECT_GT(Run("stat")["score"].get<int>(), 0);

    RunAll({"press HUDCanvas/HUDBar/PauseButton", "frames 60"});
    ExpectNoBarsAndButtonsInTheSafeArea("pause popup");
    RunAll({"press PopupCanvas/PausePopup/ResumeButton", "frames 60"});
    RunAll(ChainOfTwelve(0));
    RunAll(ChainOfTwelve(1));
    // Long enough for the level to finish and its popup to come up; the assertion below stops the
    // test if it has not.
    Run("frames 1600");
    ASSERT_TRUE(Run("find PopupCanvas/WinPopup")["visible"].get<bool>());
    ExpectNoBarsAndButtonsInTheSafeArea("victory popup");

    ASSERT_TRUE(ThirdPartyLibs::instance);
    ThirdPartyLibs::instance->ShowInterstitial();
    Run("frames 20");
    ASSERT_EQ(Run("ads")["interstitial"], "showing");
    ExpectNoBarsAndButtonsInTheSafeArea("full-screen ad");
}

// The plain shapes have no insets, the tall ones have them at top and bottom, and the last is
// landscape with insets at both sides: 800x480 leaves a safe area of 712x459.
INSTANTIATE_TEST_SUITE_P(Phones, ScreenShapesTest,
                         testing::Values(Shape{480, 800, {}}, Shape{360, 640, {}}, Shape{360, 800, {0, 24, 0, 0}},
                                         Shape{390, 844, {0, 47, 0, 34}}, Shape{412, 915, {0, 24, 0, 16}},
                                         Shape{430, 932, {0, 59, 0, 34}}, Shape{768, 1024, {}},
                                         Shape{820, 1180, {0, 24, 0, 20}}, Shape{800, 480, {44, 0, 44, 21}}));
}  // namespace
