/*
 * Opens the full level map and checks where its marker, camera, backdrop, pages and play dialog
 * end up, and that the road drawn in the chapter pictures meets the buttons. A test usually stores
 * its unlocks and sets LevelSelectScene's static fields first and then opens the map, which acts
 * on them; later frames carry out a slide and open a queued dialog. The helpers look objects up
 * afresh by path, because opening the map again replaces them. Some tests register a small map of
 * their own to reach states the full layout does not give.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>
#include <string>

#include "scenes/LevelSelectLayout.h"
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/FakeLoadingController.h"
#include "menus/LevelSelectPageControl.h"
#include "menus/LevelSelectScene.h"
#include "menus/LevelSelectSetup.h"
#include "menus/MenuTest.h"
#include "menus/SelectLevel.h"
#include "play/GlobalData.h"
#include "play/ObjectiveController.h"
#include "progress/PlayerPrefs.h"

namespace {
// The real level map, with plain stand-ins for the scenes it leads to.
class LevelMapTest : public MenuTest {
protected:
    // The scenes around the map are empty, so once one is entered it stays active and the test can
    // read its name.
    void SetUp() override {
        MenuTest::SetUp();
        RegisterLevelSelectScene();
        for (const char* name : {"HomeScene", "FakeLoading", "GameScene"})
            SceneManager::RegisterScene(name, [](Scene&) {});
    }
    // Can be called again within a test; the map is then rebuilt from whatever the preferences and
    // static fields hold by that time.
    void Open() {
        SceneManager::LoadScene("LevelSelect");
        Frames(2);
        ASSERT_EQ(SceneName(), "LevelSelect");
    }
    // Starts at 2 because level 1 is open with nothing stored. Unlocks are only added: a later
    // call with a lower level locks nothing again.
    void UnlockUpTo(int level) {
        for (int l = 2; l <= level; ++l) PlayerPrefs::SetBool("LevelUnlocked-" + std::to_string(l), true);
    }
    // As the game leaves it after a win: `level` newly unlocked, the marker to slide onto it and
    // its play dialog to open.
    void JustUnlocked(int level) {
        // Call this before the map is opened, since the buttons the marker slides between are
        // picked while the buttons are being set up.
        UnlockUpTo(level);
        LevelSelectScene::NewUnlockedLevel = level;
        LevelSelectScene::needUpdateMoveSquirrelIcon = true;
        LevelSelectScene::InitPlayDialog(level);
    }
    // A page holds 24 levels: level 24 gives 23 / 24 + 1 = page 1, and level 25 gives 24 / 24 + 1
    // = page 2. This name hides the Button component inside the fixture, which is why the tests
    // write ::Button for the type.
    GameObject* Button(int level) const {
        const int page = (level - 1) / 24 + 1;
        return Find("MapCanvas/ScrollView/Pages/Page" + std::to_string(page) + "/Level" + std::to_string(level));
    }
    // The map component sits on the camera's object, so its transform is also the camera's
    // position.
    LevelSelectScene* Map() const { return Find("MainCamera")->GetComponent<LevelSelectScene>(); }
    float IconHeight() const { return Map()->MovingIcon->transform().position().y; }
    float CameraHeight() const { return Map()->transform().position().y; }
    float Clamped(float height) const {
        return std::clamp(height, LevelSelectScene::minCam, LevelSelectScene::maxCam);
    }
    // The marker stands 0.8 above the button.
    void ExpectIconAbove(int level) const {
        const Vector3 icon = Map()->MovingIcon->transform().position();
        const Vector3 button = Button(level)->transform().position();
        EXPECT_NEAR(icon.x, button.x, 1e-3f) << "level " << level;
        EXPECT_NEAR(icon.y, button.y + 0.8f, 1e-3f) << "level " << level;
    }
    bool DialogOpen() const { return Map()->ConfirmPlayMenu->activeSelf(); }
    LevelSelectPageControl* Pages() const { return Map()->pageControl; }
    // Runs from 0 on the first page to 1 on the last, so with five pages each lies 0.25 after the
    // one before.
    float ViewPosition() const { return Pages()->ScrollMap->horizontalNormalizedPosition(); }
    // Where the marker's point is on the 480-pixel-wide screen.
    float IconScreenX() const {
        return Camera::main()->WorldToScreenPoint(Map()->MovingIcon->transform().position()).x;
    }
};

TEST_F(LevelMapTest, TheFirstVisitPutsTheMarkerOnTheHighestUnlockedLevel) {
    // Nothing has been selected yet, so the highest unlocked level decides where the marker
    // stands.
    UnlockUpTo(12);
    Open();
    ExpectIconAbove(12);
    EXPECT_FLOAT_EQ(CameraHeight(), Clamped(IconHeight()));
    EXPECT_TRUE(Map()->FinishedPositioning);
}

TEST_F(LevelMapTest, TheCameraFollowsTheMarkerWithinItsRange) {
    // A camera value of 0 is no height here. It marks the level whose marker lies between the
    // limits, where the camera must be exactly as high as the marker. Level 1 is held at the lower
    // limit, -1, and level 18 at the upper, 101.
    const struct {
        int level;
        float camera;
    } cases[] = {{1, -1}, {13, 0}, {18, 101}};
    UnlockUpTo(18);
    for (const auto& c : cases) {
        // A last visit counts for more than the highest unlocked level, so one store with 18
        // levels open serves all the cases.
        LevelSelectScene::LastVisit = c.level;
        Open();
        ExpectIconAbove(c.level);
        if (c.camera == 0) {
            EXPECT_GT(CameraHeight(), LevelSelectScene::minCam) << c.level;
            EXPECT_LT(CameraHeight(), LevelSelectScene::maxCam) << c.level;
            EXPECT_FLOAT_EQ(CameraHeight(), IconHeight()) << c.level;
        } else {
            EXPECT_FLOAT_EQ(CameraHeight(), c.camera) << c.level;
        }
        const float c0 = CameraHeight();
        // The backdrop moves with the camera and adds its own range in proportion to how far the
        // camera is through its range. At the lower limit that share is 0 and the backdrop is at
        // the camera's height; at the upper it is 1 and the whole of maxBg - minBg is added.
        const float expected = c0 + (c0 - LevelSelectScene::minCam) / (LevelSelectScene::maxCam - LevelSelectScene::minCam) *
                                        (Map()->maxBg - Map()->minBg);
        EXPECT_FLOAT_EQ(Map()->BackgroundContainer->transform().position().y, expected) << c.level;
    }
}

TEST_F(LevelMapTest, TheMarkerReturnsToTheLastSelectedLevel) {
    UnlockUpTo(12);
    Open();
    // Level 12 is the highest one open, so a marker on 5 can only come from this selection.
    Button(5)->GetComponent<::Button>()->onClick.Invoke();
    Map()->GoToHomeScene();
    Frames(1);
    ASSERT_EQ(SceneName(), "HomeScene");
    Open();
    ExpectIconAbove(5);
}

TEST_F(LevelMapTest, AfterAWinTheMarkerSlidesToTheNewLevelWithTheCameraAndThenTheDialogOpens) {
    JustUnlocked(9);
    SceneManager::LoadScene("LevelSelect");
    Frames(2);
    // The request is taken off as soon as the slide begins, while the finished flag stays false
    // until the slide is over.
    EXPECT_FALSE(LevelSelectScene::needUpdateMoveSquirrelIcon);
    EXPECT_FALSE(Map()->FinishedMoveSquirrelIcon);
    EXPECT_LT(Map()->MovingIcon->transform().position().x, Button(8)->transform().position().x)
        << "leaving button 8 for button 9, to its left";

    // The dialog was queued before the map opened, yet it has to wait through all of these frames.
    // The camera is compared in each one, so it may not lag even a frame behind the marker.
    for (int frame = 0; frame < 62; ++frame) {
        Frames(1);
        EXPECT_FLOAT_EQ(CameraHeight(), Clamped(IconHeight())) << "frame " << frame;
        EXPECT_FALSE(DialogOpen()) << "frame " << frame;
    }
    ExpectIconAbove(9);
    // A few more frames let the slide be closed off. By then level 9 has become the last visit and
    // NewUnlockedLevel is back at -1, so opening the map again does not repeat the slide.
    Frames(6);
    EXPECT_TRUE(Map()->FinishedMoveSquirrelIcon);
    EXPECT_EQ(LevelSelectScene::LastVisit, 9);
    EXPECT_EQ(LevelSelectScene::NewUnlockedLevel, -1);
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(Map()->LevelText->text(), "Level 09");
    for (GameObject* star : Map()->HighestStars) EXPECT_FALSE(star->activeSelf());
}

TEST_F(LevelMapTest, EveryButtonShowsItsNumberALockedOneFaintlyBesideItsPadlock) {
    UnlockUpTo(3);
    Open();
    // 3 and 4 lie on either side of the lock, 24 closes the first page and 120 is the last level.
    for (int level : {1, 3, 4, 24, 120}) {
        SCOPED_TRACE(level);
        GameObject* number = Button(level)->FindPath("Number");
        ASSERT_NE(number, nullptr);
        EXPECT_TRUE(number->activeInHierarchy());
        EXPECT_EQ(number->GetComponent<Text>()->text(), std::to_string(level));
        const bool locked = level > 3;
        // Comparing with `locked` checks both directions: a locked number must be partly
        // see-through and an open one must not be.
        EXPECT_EQ(number->GetComponent<Text>()->stateTint().a < 1, locked);
        EXPECT_EQ(Button(level)->FindPath("StarContainer")->activeSelf(), !locked) << "the padlocked face shows";
    }
}

// The chapters' pictures carry the road, drawn by tools/map_chapters.py from this layout: each
// chapter's run of road goes through its buttons' centres in level order and on to the next
// chapter's first, and every picture it reaches draws it, so the road runs on over the seams.
TEST_F(LevelMapTest, TheRoadInTheChaptersRunsThroughEveryButtonInLevelOrder) {
    Open();
    const std::string pages = "MapCanvas/ScrollView/Pages/";
    const Vector3 first = Find(pages + "Page1")->transform().position();
    // World units per picture pixel: the centres of neighbouring pages are one page width, 480
    // pixels, apart.
    const float units = (Find(pages + "Page2")->transform().position().x - first.x) / 480;
    // A button's centre in the first page's picture: 480 × 900, y down.
    auto inPicture = [&](int level) {
        // The page's centre is the picture's point (240, 450), and y is turned over because it
        // grows upwards in the world. Levels on later pages get an x beyond 480. The pictures are
        // all checked against this one system, so each has to write its road in the first page's
        // coordinates.
        const Vector3 at = Button(level)->transform().position();
        return Vector2{(at.x - first.x) / units + 240, 450 - (at.y - first.y) / units};
    };
    for (int p = 1; p <= 5; ++p) {
        SCOPED_TRACE("chapter " + std::to_string(p));
        const Sprite* picture = Find(pages + "Scenery/Chapter" + std::to_string(p))->GetComponent<Image>()->sprite();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->name, "map_chapter_" + std::to_string(p));

        // If the file cannot be read the text stays empty, and the search for the road's tag below
        // fails the test.
        std::ifstream file(std::string(CHAINLINGS_TEST_DIR) + "/../assets/art/ui/map_chapter_" + std::to_string(p) + ".svg");
        const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // A picture must hold its own chapter's run and those of its neighbours, cut off at the
        // ends: picture 1 needs runs 1 and 2, picture 3 needs runs 2 to 4.
        for (int run = std::max(1, p - 1); run <= std::min(5, p + 1); ++run) {
            const std::string tag = "<path id=\"road" + std::to_string(run) + "\" d=\"";
            const auto at = svg.find(tag);
            // Fatal because the position found is used as an offset just below.
            ASSERT_NE(at, std::string::npos) << "no road of chapter " << run;
            // "M x y" and then "C x1 y1 x2 y2 x y" for each level: the last pair of each is a stop.
            std::istringstream path(svg.substr(at + tag.size(), svg.find('"', at + tag.size()) - at - tag.size()));
            std::vector<Vector2> stops;
            std::string command;
            // The stream splits at whitespace, so the letters and numbers in the path must be set
            // apart by spaces. A letter other than M is read as a curve with six numbers.
            while (path >> command) {
                std::vector<float> numbers(command == "M" ? 2 : 6);
                for (float& n : numbers) path >> n;
                stops.push_back({numbers[numbers.size() - 2], numbers.back()});
            }
            // Run 1 starts at level 1 and run 5 at 4 × 24 + 1 = 97. Each run but the last has its
            // 24 levels and the next chapter's first, which makes 25 stops; the fifth ends at
            // level 120 with 24.
            const int firstLevel = (run - 1) * 24 + 1;
            ASSERT_EQ(int(stops.size()), run < 5 ? 25 : 24) << "chapter " << run;
            for (int k = 0; k < int(stops.size()); ++k) {
                const Vector2 button = inPicture(firstLevel + k);
                EXPECT_NEAR(stops[std::size_t(k)].x, button.x, 0.5f) << "level " << firstLevel + k;
                EXPECT_NEAR(stops[std::size_t(k)].y, button.y, 0.5f) << "level " << firstLevel + k;
            }
        }
    }
}

TEST_F(LevelMapTest, TheMapOpensOnThePageThatHoldsTheMarker) {
    // Pages count from 0 here: level 24 is the last on page 0 and 25 the first on page 1. The
    // levels must rise from row to row, because earlier unlocks stay stored and the marker goes to
    // the highest.
    const struct {
        int level, page;
    } cases[] = {{1, 0}, {24, 0}, {25, 1}, {37, 1}, {120, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        UnlockUpTo(c.level);
        Open();
        ExpectIconAbove(c.level);
        EXPECT_EQ(Pages()->currentPage, c.page);
        EXPECT_NEAR(ViewPosition(), float(c.page) * 0.25f, 1e-4f);
        EXPECT_GT(IconScreenX(), 0);
        EXPECT_LT(IconScreenX(), 480);
        Frames(30);
        EXPECT_NEAR(ViewPosition(), float(c.page) * 0.25f, 1e-4f) << "the view stays on that page";
    }
}

TEST_F(LevelMapTest, ASlideOntoTheNextPageCarriesTheViewAlongAndTheDialogOpensThere) {
    JustUnlocked(25);
    Open();
    EXPECT_EQ(Pages()->currentPage, 0) << "the slide starts on level 24's page";
    EXPECT_NEAR(ViewPosition(), 0, 1e-4f);

    int frames = 0;
    bool travelled = false;
    float last = ViewPosition();
    // Ends when the dialog opens or after 120 frames, so a slide that never finishes fails at the
    // check below instead of running for ever.
    for (; frames < 120 && !DialogOpen(); ++frames) {
        Frames(1);
        EXPECT_GE(ViewPosition(), last) << "frame " << frames;
        last = ViewPosition();
        // Needs at least one frame with the view clearly between the pages at 0 and 0.25. A jump
        // from one to the other would never set it.
        travelled = travelled || (last > 0.02f && last < 0.23f);
        // The marker's whole picture, 48 pixels wide, stays on the screen.
        EXPECT_GE(IconScreenX(), 24) << "frame " << frames;
        EXPECT_LE(IconScreenX(), 480 - 24) << "frame " << frames;
    }
    ASSERT_TRUE(DialogOpen());
    EXPECT_TRUE(travelled) << "the view moves between the pages, it does not jump";
    EXPECT_EQ(Map()->LevelText->text(), "Level 25");
    EXPECT_EQ(LevelSelectScene::LastVisit, 25);
    EXPECT_EQ(Pages()->currentPage, 1);
    // 0.125 is halfway between the two pages. The view may still be settling when the dialog
    // opens, and the 120 frames below give it time to reach 0.25.
    EXPECT_GT(ViewPosition(), 0.125f) << "page 2 is the one in view";
    ExpectIconAbove(25);
    Frames(120);
    EXPECT_NEAR(ViewPosition(), 0.25f, 1e-3f);
    ExpectIconAbove(25);
}

TEST_F(LevelMapTest, TheDialogShowsTheLevelTitleAndItsBestStars) {
    // Level 121 does not exist, so its dialog is the one for 120; the stars are stored under level
    // 120's key to match.
    const struct {
        int level, stars;
        const char* title;
    } cases[] = {{7, 0, "Level 07"}, {12, 3, "Level 12"}, {121, 1, "Level 120"}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("LevelStar-" + std::to_string(std::min(c.level, 120)), c.stars);
        Open();
        // Queued while the map is already open and no slide is running, so a single frame is
        // enough for the dialog to appear.
        LevelSelectScene::InitPlayDialog(c.level);
        Frames(1);
        ASSERT_TRUE(DialogOpen()) << c.level;
        EXPECT_EQ(Map()->LevelText->text(), c.title);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Map()->HighestStars[std::size_t(i)]->activeSelf(), i < c.stars) << c.level;
        EXPECT_FALSE(Map()->taskObjectiveController->ObjectiveCells.empty()) << c.level;
    }
}

TEST_F(LevelMapTest, EscapeClosesTheDialogThenGoesHome) {
    Open();
    LevelSelectScene::InitPlayDialog(1);
    Frames(1);
    ASSERT_TRUE(DialogOpen());
    PressBack();
    EXPECT_FALSE(DialogOpen());
    // The scene is checked between the presses, so one press that closed the dialog and also left
    // the map would fail.
    EXPECT_EQ(SceneName(), "LevelSelect");
    PressBack();
    EXPECT_EQ(SceneName(), "HomeScene");
}

TEST_F(LevelMapTest, PlayStartsTheQueuedLevelThroughTheLoadingScreen) {
    UnlockUpTo(3);
    Open();
    Button(3)->GetComponent<::Button>()->onClick.Invoke();
    Frames(1);
    ASSERT_TRUE(DialogOpen());
    Find("ConfirmPlayMenu/ConfirmPlayPopup/PlayButton")->GetComponent<::Button>()->onClick.Invoke();
    // The click itself sets the level and the scene to go to, and the frame after it makes the
    // change. The empty loading scene stays active, so the test ends there and does not reach the
    // game.
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 3);
    EXPECT_EQ(FakeLoadingController::NextSceneName, "GameScene");
    Frames(1);
    EXPECT_EQ(SceneName(), "FakeLoading");
}

// A map whose buttons are never set up: nothing answers the back key, and a queued dialog waits.
TEST_F(LevelMapTest, BeforeTheButtonsAreSetUpTheMapIgnoresEscapeAndKeepsTheDialogQueued) {
    SceneManager::RegisterScene("BareMap", [](Scene&) {
        GameObject* camera = GameObject::Create("MainCamera");
        auto* map = camera->AddComponent<LevelSelectScene>();
        map->ConfirmPlayMenu = GameObject::Create("ConfirmPlayMenu");
        map->ConfirmPlayMenu->SetActive(false);
    });
    LevelSelectScene::InitPlayDialog(4);
    SceneManager::LoadScene("BareMap");
    Frames(2);
    // A back key that was answered would lead to the home scene, which is registered, so the
    // unchanged scene name shows that the press was ignored.
    PressBack();
    Frames(2);
    EXPECT_EQ(SceneName(), "BareMap");
    EXPECT_TRUE(LevelSelectScene::needShowPlayDialog);
    EXPECT_FALSE(Map()->ConfirmPlayMenu->activeSelf());
}

TEST_F(LevelMapTest, AMarkerAboveTheRangeHoldsTheCameraAtTheTopAndTheBackdropTravelsItsWhole) {
    SceneManager::RegisterScene("TallMap", [](Scene&) {
        GameObject* camera = GameObject::Create("MainCamera");
        camera->transform().SetLocalPosition({0, 0, -10});
        auto* map = camera->AddComponent<LevelSelectScene>();
        map->MovingIcon = GameObject::Create("Icon");
        map->BackgroundContainer = GameObject::Create("Background");
        // minBg lies above maxBg, so the backdrop's own range is -16 - 4 = -20 and it sinks
        // against the camera as the camera rises.
        map->minBg = 4;
        map->maxBg = -16;
        auto* setup = GameObject::Create("Group")->AddComponent<LevelSelectSetup>();
        GameObject* high = GameObject::Create("Level1", &setup->transform());
        // Well above the camera's upper limit of 101; with the marker's 0.8 on top the icon stands
        // at 150.8.
        high->transform().SetLocalPosition({0, 150, 0});
        setup->ButtonList.push_back(high->AddComponent<::Button>());
        high->AddComponent<SelectLevel>();
    });
    SceneManager::LoadScene("TallMap");
    Frames(2);
    EXPECT_FLOAT_EQ(IconHeight(), 150.8f);
    EXPECT_FLOAT_EQ(CameraHeight(), 101);
    // The share follows the camera's limited height and not the marker's, so it stops at 1: 101 +
    // 1 × (-20) = 81.
    EXPECT_FLOAT_EQ(Map()->BackgroundContainer->transform().position().y, 101 + (-16 - 4));
}
}

namespace {
TEST_F(LevelMapTest, AnUnlockedLevelWithoutAButtonLeavesTheMarkerOnTheHighestLevel) {
    UnlockUpTo(4);
    // The levels end at 120, so no button answers to 121 although a slide is asked for. The map
    // must drop the request, put the field back to -1 and place the marker on level 4, not wait
    // for a slide that cannot start.
    LevelSelectScene::NewUnlockedLevel = 121;
    LevelSelectScene::needUpdateMoveSquirrelIcon = true;
    Open();
    EXPECT_EQ(LevelSelectScene::NewUnlockedLevel, -1);
    EXPECT_TRUE(Map()->FinishedPositioning);
    ExpectIconAbove(4);
    EXPECT_TRUE(Log::Contains("no button for the unlocked level 121"));
}
}
