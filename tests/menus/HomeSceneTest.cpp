/*
 * Drives the home scene by invoking its buttons and the back key and checks the scene, preferences
 * and log that result, then tests the tutorial pager and the width scaling on objects built by
 * hand. State that the scene's start should act on is set before Open; state that a click should
 * act on is set after it. Objects are found by slash-separated paths, so renaming one in the
 * layout breaks the lookups here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scenes/HomeSceneLayout.h"
#include "scenes/ThirdPartyLibsLayout.h"
#include "audio/CustomToggle.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/World.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/FakeLoadingController.h"
#include "menus/HomeScene.h"
#include "menus/LevelSelectScene.h"
#include "menus/LevelSelectSetup.h"
#include "menus/MenuTest.h"
#include "menus/MultiResolution.h"
#include "menus/Tutorial.h"
#include "play/GlobalData.h"
#include "progress/PlayerPrefs.h"

namespace {
class HomeSceneTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        RegisterHomeScene();
        SceneManager::RegisterScene("FakeLoading", [](Scene&) {});
    }
    // A failed ASSERT returns from this helper only; the test that called it goes on.
    void Open() {
        SceneManager::LoadScene("HomeScene");
        Frames(2);
        ASSERT_EQ(SceneName(), "HomeScene");
    }
    GameObject* TutorialPanel() const { return Find("TutorialCanvas/Tutorial"); }
    // Calls the click handlers directly, with no pointer event, so where the button lies on the
    // screen plays no part. The path must name an object that has a Button.
    void Click(const std::string& path) {
        GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<Button>()->onClick.Invoke();
    }
};

TEST_F(HomeSceneTest, TheBackKeyClosesAnOpenTutorialFirstAndThenQuits) {
    Open();
    Click("MenuCanvas/Buttons/TutorialButton");
    ASSERT_TRUE(TutorialPanel()->activeSelf());

    // The quit flag is checked after each press, so a single press that both closed the tutorial
    // and quit would fail.
    PressBack();
    EXPECT_FALSE(TutorialPanel()->activeSelf());
    EXPECT_FALSE(Application::quitRequested());

    PressBack();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(HomeSceneTest, TheTutorialCountsItsPagesAndShowsOnlyTheButtonsThatLeadSomewhere) {
    Open();
    Click("MenuCanvas/Buttons/TutorialButton");
    const std::string panel = "TutorialCanvas/Tutorial/TutorialPanel/";
    // The rows build on each other: each press starts from the page the row before left, giving
    // pages 1, 2, 3, 2, 1. They cannot be reordered on their own.
    const struct {
        const char* press;  // before looking; empty for none
        const char* count;
        bool back, next;
    } steps[] = {
        {"", "1 / 3", false, true},         {"NextButton", "2 / 3", true, true},
        {"NextButton", "3 / 3", true, false}, {"BackButton", "2 / 3", true, true},
        {"BackButton", "1 / 3", false, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.press) + " -> " + step.count);
        if (*step.press) Click(panel + step.press);
        Frames(1);
        EXPECT_EQ(Find(panel + "PageCount")->GetComponent<Text>()->text(), step.count);
        EXPECT_EQ(Find(panel + "BackButton")->activeSelf(), step.back);
        EXPECT_EQ(Find(panel + "NextButton")->activeSelf(), step.next);
    }
    // The table ends on page 1, so one more Next gives page 2, and that is the page which must
    // survive closing and reopening.
    Click(panel + "NextButton");
    Click(panel + "CloseButton");
    Click("MenuCanvas/Buttons/TutorialButton");
    EXPECT_EQ(Find(panel + "PageCount")->GetComponent<Text>()->text(), "2 / 3") << "reopened where it was";
    EXPECT_TRUE(Find(panel + "BackButton")->activeSelf());
}

TEST_F(HomeSceneTest, StartingSetsSixtyFramesASecondAndLoadsTheLevelSettings) {
    // Both start from values the scene has to change, 30 frames and no level data, so neither
    // check can pass on what an earlier test left.
    Time::SetTargetFrameRate(30);
    GlobalData::UnloadLevelData();
    Open();
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_TRUE(GlobalData::DataLoaded);
}

TEST_F(HomeSceneTest, PlayResetsTheMapAndGoesThroughTheLoadingScreen) {
    Open();
    // Set after Open, so that it is the click that clears them and not the scene's start.
    LevelSelectSetup::BtnCounter = 40;
    LevelSelectScene::FinishedSetup = true;
    LevelSelectScene::StarCounter = 12;
    Click("MenuCanvas/PlayButton");
    EXPECT_EQ(LevelSelectSetup::BtnCounter, 0);
    EXPECT_FALSE(LevelSelectScene::FinishedSetup);
    EXPECT_EQ(LevelSelectScene::StarCounter, 0);
    EXPECT_EQ(FakeLoadingController::NextSceneName, "LevelSelect");
    Frames(1);
    EXPECT_EQ(SceneName(), "FakeLoading");
}

TEST_F(HomeSceneTest, RateOpensTheStoreAppAtTheGamesPage) {
    // Added before the home scene is opened and still of use to the rate button after that load.
    // The next test leaves this step out and gets no link.
    World::BeginConstruction();
    AddThirdPartyLibs();
    World::EndConstruction();
    Open();
    Log::Clear();
    Click("MenuCanvas/Buttons/RateButton");
    EXPECT_TRUE(Log::Contains("Opening link market://details?id=com.chainlings.game"));
}

TEST_F(HomeSceneTest, RateWithoutTheAdComponentOpensNothing) {
    Open();
    // Cleared just before the click, so the checks see only what the click logs.
    Log::Clear();
    Click("MenuCanvas/Buttons/RateButton");
    EXPECT_FALSE(Log::Contains("Opening link"));
    EXPECT_TRUE(Log::Contains("package name"));
}

TEST_F(HomeSceneTest, TheSoundSwitchTurnsSoundOffAndSavesIt) {
    Open();
    GameObject* toggleObject = Find("MenuCanvas/Buttons/SoundToggle");
    ASSERT_NE(toggleObject, nullptr);
    auto* toggle = toggleObject->GetComponent<CustomToggle>();
    // Fatal because the rest depends on it: from a switch that starts off, the click would turn
    // the sound on.
    ASSERT_TRUE(toggle->toggleState) << "sound is on in a new store";
    // These two check the wiring by name; the click below checks what it does.
    EXPECT_EQ(toggleObject->GetComponent<Button>()->action(), "Toggle");
    EXPECT_EQ(toggle->toggleDelegate.operations(), std::vector<std::string>{"SetAudioEnable"});

    Click("MenuCanvas/Buttons/SoundToggle");
    EXPECT_FALSE(toggle->OnGroup->activeSelf());
    EXPECT_TRUE(toggle->OffGroup->activeSelf());
    // The file's own text shows that the setting was written out and not just held in memory.
    EXPECT_NE(SavedFile().find("AudioEnable"), std::string::npos);
    // The default passed is true, so false can come only from a stored value.
    EXPECT_FALSE(PlayerPrefs::GetBool("AudioEnable", true));
}

// The tutorial pager on its own, with pages that are told apart by name.
class TutorialTest : public MenuTest {
protected:
    // The pictures are all added before the address of any is taken, because push_back may move
    // the vector's elements and leave earlier pointers dangling. For the same reason call this
    // once per test.
    void Build(int pages) {
        for (int p = 0; p < pages; ++p) pictures.push_back(Sprite{"page" + std::to_string(p)});
        GameObject* object = GameObject::Create("Tutorial");
        pager = object->AddComponent<Tutorial>();
        pager->image = GameObject::Create("Page", &object->transform())->AddComponent<Image>();
        for (const Sprite& s : pictures) pager->sprites.push_back(&s);
    }
    std::string Shown() const { return pager->image->sprite() ? pager->image->sprite()->name : "none"; }

    std::vector<Sprite> pictures;
    Tutorial* pager = nullptr;
};

TEST_F(TutorialTest, NextAndBackStopAtTheFirstAndLastPages) {
    Build(4);
    pager->Back();
    EXPECT_EQ(pager->i, 0);
    EXPECT_EQ(Shown(), "page0");
    // From page 0 three presses reach page 3, and the fourth must change nothing.
    for (int press = 0; press < 4; ++press) pager->Next();
    EXPECT_EQ(pager->i, 3);
    EXPECT_EQ(Shown(), "page3");
    pager->Back();
    EXPECT_EQ(Shown(), "page2");
}

TEST_F(TutorialTest, CloseHidesThePagerAndReopeningKeepsThePage) {
    Build(3);
    pager->Next();
    pager->Close();
    EXPECT_FALSE(pager->gameObject().activeSelf());
    // The page number lives in the component, so hiding and showing its object must not reset it.
    pager->gameObject().SetActive(true);
    EXPECT_EQ(pager->i, 1);
}

TEST_F(TutorialTest, APagerWithoutPagesStaysOnNothing) {
    Build(0);
    // With an empty list no index is valid, so both presses must leave i at 0 and the image
    // without a sprite.
    pager->Next();
    pager->Back();
    EXPECT_EQ(pager->i, 0);
    EXPECT_EQ(Shown(), "none");
    EXPECT_TRUE(Log::Contains("no pages"));
}

// In the cases below baseRatio is 0.6 of the height and percentScale is the width divided by it:
// 1080 by 1920 gives 1152 and 0.9375, and 1536 by 2048 gives 1228.8 and 1.25.
struct ScreenCase {
    int width, height;
    float baseRatio, percentScale;
};

class MultiResolutionTest : public MenuTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(MultiResolutionTest, OnlyTheWidthFollowsTheScreen) {
    const ScreenCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    GameObject* object = GameObject::Create("Layout");
    // The uneven scale shows that x is multiplied and not replaced: 2 × 0.9375 = 1.875 on the
    // first screen, while y keeps its 3.
    object->transform().SetLocalScale({2, 3, 1});
    auto* fit = object->AddComponent<MultiResolution>();
    Frames(1);
    EXPECT_FLOAT_EQ(fit->baseRatio, c.baseRatio);
    EXPECT_FLOAT_EQ(fit->percentScale, c.percentScale);
    EXPECT_EQ(fit->m_tranform, &object->transform());
    const Vector3 scale = object->transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, 2 * c.percentScale);
    EXPECT_FLOAT_EQ(scale.y, 3);
    // The screen size is shared state, so it goes back to 480 by 800 for the tests that follow.
    Screen::SetSize(480, 800);
}

INSTANTIATE_TEST_SUITE_P(Screens, MultiResolutionTest,
                         testing::Values(ScreenCase{1080, 1920, 1152, 0.9375f}, ScreenCase{480, 800, 480, 1},
                                         ScreenCase{1536, 2048, 1228.8f, 1.25f}));
}
