/*
 * Checks the widgets that draw the banner and the interstitial, and what pressing them does. The
 * fixture builds a camera and the ad component by hand and runs frames until both ads are loaded.
 * The tests then look widgets up and press them by path through the console, run a frame so that
 * the effect arrives, and read the result from the widgets, the log and the time scale.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "ads/AdService.h"
#include "ads/BuildSettings.h"
#include "play/GlobalData.h"
#include "ads/ThirdPartyLibs.h"
#include "engine/automation/Console.h"
#include "engine/automation/EngineCommands.h"
#include "engine/core/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "support/EngineTest.h"

namespace {
using Json = Console::Json;
// The load delay in frames of 1/60 s, rounded up, with one frame more; a delay of 0.5 s would give
// 31.
const int LOAD_FRAMES = int(std::ceil(AdService::LOAD_DELAY * 60)) + 1;

// The start-up scene's camera and ad component, with both ads loaded; the console drives the
// widgets as a player's finger would.
class HouseAdViewsTest : public EngineTest {
protected:
    // The ad service, the event system and the restart counter are static and outlive a test, so
    // they are put back before anything is built on them.
    void SetUp() override {
        EngineTest::SetUp();
        AdService::Reset();
        EventSystem::Reset();
        Renderer::InstallDrawPhase();
        RegisterEngineCommands();
        GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 0;
        GameObject* camera = GameObject::Create("MainCamera");
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<Camera>();
        libs = GameObject::Create("ThirdPartyLibs")->AddComponent<ThirdPartyLibs>();
        libs->packageName = BuildSettings::PACKAGE_NAME;
        // The component starts within these frames and its load requests are answered, so each
        // test begins with a banner on screen.
        Frames(LOAD_FRAMES);
    }
    void TearDown() override {
        EngineTest::TearDown();
        AdService::Reset();
    }

    // The action names of the buttons the console lists, in its order.
    static std::vector<std::string> Actions() {
        std::vector<std::string> actions;
        Json answer = Console::Execute("buttons");
        for (const auto& button : answer["buttons"]) actions.push_back(button["action"]);
        return actions;
    }

    ThirdPartyLibs* libs = nullptr;
};

TEST_F(HouseAdViewsTest, TheBannerStripSitsAtTheBottomCentre) {
    Json banner = Console::Execute("find AdService/Banner");
    EXPECT_EQ(banner["visible"], true);
    EXPECT_EQ(banner["sprite"], "ad_banner");
    EXPECT_EQ(banner["screen"], Json::array({240, 775}));
    EXPECT_EQ(Console::Execute("find AdService/Interstitial")["visible"], false);

    libs->HideBanner();
    Frames(1);
    EXPECT_EQ(Console::Execute("find AdService/Banner")["visible"], false);
}

TEST_F(HouseAdViewsTest, TheInterstitialCoversTheScreenUntilItsCloseButtonIsPressed) {
    libs->ShowInterstitial();
    Frames(1);
    Json page = Console::Execute("find AdService/Interstitial");
    EXPECT_EQ(page["visible"], true);
    EXPECT_EQ(Console::Execute("find AdService/Interstitial/Picture")["sprite"], "ad_interstitial");
    EXPECT_EQ(Console::Execute("find AdService/Banner")["visible"], false);
    // With the banner hidden, the buttons left are the interstitial's own: the page itself and its
    // close button.
    EXPECT_EQ(Actions(), (std::vector<std::string>{"Click", "Close"}));
    EXPECT_EQ(Time::timeScale(), 0);

    EXPECT_EQ(Console::Execute("press AdService/Interstitial/Close"), Console::Ok());
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Console::Execute("find AdService/Interstitial")["visible"], false);
    // Closing makes the component request the next interstitial, so the one it holds now is
    // loading again.
    EXPECT_EQ(libs->interstitial->state(), Ad::State::Loading);
}

TEST_F(HouseAdViewsTest, PressingAnAdOpensTheGamesStorePage) {
    const std::string link = std::string("Opening link ") + BuildSettings::STORE_WEB_LINK + BuildSettings::PACKAGE_NAME;
    Console::Execute("press AdService/Banner");
    Frames(1);
    EXPECT_TRUE(Log::Contains(link));
    EXPECT_TRUE(Log::Contains("HandleAdLeftApplication event received"));

    // The banner has already logged the same link; clearing the log makes the later checks depend
    // on the interstitial alone.
    Log::Clear();
    libs->ShowInterstitial();
    Frames(1);
    Console::Execute("press AdService/Interstitial");
    Frames(1);
    EXPECT_TRUE(Log::Contains(link));
    EXPECT_TRUE(Log::Contains("HandleInterstitialLeftApplication event received"));
    EXPECT_EQ(Time::timeScale(), 0) << "the ad stays until it is closed";
}
}

TEST_F(HouseAdViewsTest, KeptAcrossScenesTheAdsSpeakALanguageChosenLater) {
    // Looks the labels up again at each call, so a change of language shows in the next result.
    auto words = [] {
        return std::vector<std::string>{Console::Execute("find AdService/Banner/Words")["text"],
                                        Console::Execute("find AdService/Interstitial/Picture/Words")["text"]};
    };
    EXPECT_EQ(words(), (std::vector<std::string>{"Link the cute monsters!", "Can you chain them all?"}));
    ASSERT_TRUE(Catalogue::Use("de"));
    Frames(1);
    // The expected words come from the catalogue, so the test does not fix the German wording. The
    // check after it rules out a catalogue that merely hands the English text back.
    EXPECT_EQ(words(), (std::vector<std::string>{Catalogue::Text("Link the cute monsters!"), Catalogue::Text("Can you chain them all?")}));
    EXPECT_NE(words()[0], "Link the cute monsters!");
    // The language is shared state, so going back to English tests the return and also leaves it
    // as it was found.
    Catalogue::Use("en");
    Frames(1);
    EXPECT_EQ(words()[0], "Link the cute monsters!");
}
