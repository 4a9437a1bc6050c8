/*
 * Tests the life of the ad component against the ad service: start-up, requests, showing and
 * closing, failed loads, a second copy and the state command. Nothing happens on the service until
 * the component has started, which takes a frame, and loads are answered some frames later, so the
 * tests step through these stages with Frames. The restart counter in GlobalData is shared between
 * the game and the component: RestartAfterEndedLevel raises it, and closing a shown interstitial
 * sets it back to zero. Results are read from the ad objects, the log and the time scale.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "ads/AdService.h"
#include "ads/AdsCommands.h"
#include "ads/BuildSettings.h"
#include "play/GlobalData.h"
#include "ads/ThirdPartyLibs.h"
#include "engine/app/Application.h"
#include "engine/automation/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/Template.h"
#include "engine/objects/World.h"
#include "support/EngineTest.h"

namespace {
// A load answers after this many frames of 1/60 s.
const int LOAD_FRAMES = int(std::ceil(AdService::LOAD_DELAY * 60)) + 1;

// Gives each test a reset service and counter, and helpers for a component that is merely added or
// one whose ads are loaded.
class ThirdPartyLibsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The service's state is static; without the reset an earlier test's ads or its
        // SetFailLoads could carry over.
        AdService::Reset();
        Application::SetHeadless(true);
        GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 0;
    }
    void TearDown() override {
        EngineTest::TearDown();
        AdService::Reset();
    }

    // Returns before the component has started, so the package name is in place by then and a test
    // can still act ahead of the first frame.
    static ThirdPartyLibs* AddLibs(const std::string& name = "ThirdPartyLibs") {
        auto* libs = GameObject::Create(name)->AddComponent<ThirdPartyLibs>();
        libs->packageName = BuildSettings::PACKAGE_NAME;
        return libs;
    }

    // Started, with the banner and the interstitial loaded.
    ThirdPartyLibs* ReadyLibs() {
        ThirdPartyLibs* libs = AddLibs();
        Frames(LOAD_FRAMES);
        return libs;
    }

    // What the game scene does on a restart or next-level action after an ended level.
    static void RestartAfterEndedLevel() {
        // The counter goes up before it is compared: from 0 the first restart makes 1 and shows
        // nothing, the second makes 2 and asks for the interstitial. It is not set back here, so
        // while no ad has been shown and closed, later restarts ask again.
        if (++GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL >= ThirdPartyLibs::NUMBER_SHOW_INTERSTITIAL)
            ThirdPartyLibs::instance->ShowInterstitial();
    }
};

TEST_F(ThirdPartyLibsTest, StartUpShowsTheBannerAndPreloadsAnInterstitial) {
    ThirdPartyLibs* libs = AddLibs();
    // This one frame starts the component, which initialises the service and requests both ads;
    // neither can have loaded yet.
    Frames(1);
    EXPECT_TRUE(AdService::initialized());
    EXPECT_EQ(AdService::appId(), BuildSettings::AD_APP_ID);
    ASSERT_TRUE(libs->bannerView && libs->interstitial);
    EXPECT_EQ(libs->bannerView->state(), Ad::State::Loading);
    EXPECT_EQ(libs->bannerView->adUnitId(), BuildSettings::BANNER_AD_UNIT_ID);
    EXPECT_EQ(libs->bannerView->position(), AdPosition::Bottom);
    EXPECT_EQ(libs->interstitial->adUnitId(), BuildSettings::INTERSTITIAL_AD_UNIT_ID);
    // The view exists but stays off the screen while its ad is loading.
    EXPECT_FALSE(libs->bannerView->onScreen());

    Frames(LOAD_FRAMES);
    EXPECT_TRUE(libs->bannerView->onScreen()) << "the loaded event shows the banner";
    EXPECT_TRUE(libs->interstitial->IsLoaded());
    EXPECT_TRUE(Log::Contains("HandleInterstitialLoaded event received"));
}

TEST_F(ThirdPartyLibsTest, AHeldStartReachesTheServiceAfterTheFirstFramesOnly) {
    // The hold has to be set before the component starts, since it is the start that it delays.
    ThirdPartyLibs::HoldStart();
    ThirdPartyLibs* libs = AddLibs();
    Frames(3);
    EXPECT_FALSE(AdService::initialized()) << "not in the first three frames";
    EXPECT_FALSE(libs->bannerView);
    // The fourth frame is the one that lets the start through, and both ads are requested in it.
    Frames(1);
    EXPECT_TRUE(AdService::initialized());
    ASSERT_TRUE(libs->bannerView && libs->interstitial);
    Frames(LOAD_FRAMES);
    EXPECT_TRUE(libs->bannerView->onScreen());
    EXPECT_TRUE(libs->interstitial->IsLoaded());

    // The hold is for one start: a later run's copy starts at once.
    Destroy(&libs->gameObject());
    // The frame lets the destruction finish before the service is reset, so an initialised service
    // afterwards is the new copy's work.
    Frames(1);
    AdService::Reset();
    AddLibs();
    Frames(1);
    EXPECT_TRUE(AdService::initialized());
}

TEST_F(ThirdPartyLibsTest, EveryRequestCarriesTheFixedContent) {
    ThirdPartyLibs* libs = ReadyLibs();
    AdRequest request = ThirdPartyLibs::CreateAdRequest();
    EXPECT_EQ(request.testDevices, (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
    EXPECT_EQ(request.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(request.gender, AdGender::Male);
    EXPECT_EQ(request.birthday, (AdRequest::Date{1985, 1, 1}));
    EXPECT_EQ(request.childDirected, false);
    EXPECT_EQ(request.extras, (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
    // Both ads must carry the same content that the static method builds, so neither has a request
    // of its own.
    EXPECT_EQ(libs->bannerView->request(), request);
    EXPECT_EQ(libs->interstitial->request(), request);
}

TEST_F(ThirdPartyLibsTest, EverySecondRestartShowsTheInterstitialAndStopsGameTimeUntilItCloses) {
    ThirdPartyLibs* libs = ReadyLibs();
    RestartAfterEndedLevel();
    Frames(1);
    EXPECT_TRUE(libs->interstitial->IsLoaded()) << "the first restart shows nothing";
    EXPECT_TRUE(libs->bannerView->onScreen());

    RestartAfterEndedLevel();
    Frames(1);
    ASSERT_TRUE(libs->interstitial->showing());
    EXPECT_FALSE(libs->bannerView->onScreen());
    EXPECT_EQ(Time::timeScale(), 0);
    // Frames go on running while the time scale is 0, but game time must not move over the next 30
    // of them.
    float frozen = Time::time();
    Frames(30);
    EXPECT_EQ(Time::time(), frozen);

    // Keeps hold of the ad that is showing, so that it can be told apart from the one requested
    // when it closes.
    auto shown = libs->interstitial;
    shown->Close();
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_NE(libs->interstitial, shown) << "a new interstitial is requested";
    EXPECT_EQ(libs->interstitial->state(), Ad::State::Loading);
    // Closing starts the count again, so two more restarts are needed before the next
    // interstitial.
    EXPECT_EQ(GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL, 0);
    EXPECT_FALSE(libs->bannerView->onScreen()) << "the banner waits for the next scene's ShowBanner";
}

TEST_F(ThirdPartyLibsTest, AnInterstitialNotLoadedYetIsOnlyLogged) {
    ThirdPartyLibs* libs = AddLibs();
    Frames(1);
    libs->ShowBanner();
    // One restart below the threshold, so the single call that follows reaches it while the ad is
    // still loading.
    GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 1;
    RestartAfterEndedLevel();
    EXPECT_TRUE(Log::Contains("Interstitial is not ready yet"));
    // The banner is hidden although no interstitial could take its place.
    EXPECT_FALSE(libs->bannerView->visible());
    // The count stays at 2, as no ad was closed, and the next restart will try again.
    EXPECT_EQ(GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL, 2);
    // The load completes in these frames, but the missed request is not made up for: an
    // interstitial opening by itself would have stopped time.
    Frames(LOAD_FRAMES);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(ThirdPartyLibsTest, FailedLoadsAreLoggedAndNeverRetried) {
    // Set before the component starts, so that its first two requests are the ones that fail.
    AdService::SetFailLoads(true);
    ThirdPartyLibs* libs = ReadyLibs();
    EXPECT_TRUE(Log::Contains("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_TRUE(Log::Contains("HandleInterstitialFailedToLoad event received with message: No fill"));
    EXPECT_FALSE(libs->bannerView->onScreen());

    GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 1;
    // Starting from 1, the restarts bring the counter to 2, 3 and 4, each at or over the
    // threshold. The log is cleared every round, so each restart has to report the missing ad
    // itself.
    for (int restart = 0; restart < 3; ++restart) {
        Log::Clear();
        RestartAfterEndedLevel();
        Frames(LOAD_FRAMES);
        EXPECT_TRUE(Log::Contains("Interstitial is not ready yet"));
    }
    EXPECT_EQ(GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL, 4);
    // A retry would have put a fresh request in the place of the failed ad.
    EXPECT_EQ(libs->interstitial->state(), Ad::State::Failed);
}

TEST_F(ThirdPartyLibsTest, CallsWithoutAnAdDoNothingAndReportNothing) {
    // No frame is run in this test, so the component has not started and holds no ads.
    ThirdPartyLibs* libs = AddLibs();
    libs->ShowBanner();
    libs->HideBanner();
    libs->ShowInterstitial();
    EXPECT_EQ(libs->bannerView, nullptr);
    EXPECT_TRUE(Log::Lines().empty()) << "without an interstitial the call fails before its message";
}

TEST_F(ThirdPartyLibsTest, ADestroyedAdFailsSilently) {
    ThirdPartyLibs* libs = ReadyLibs();
    libs->bannerView->Destroy();
    libs->interstitial->Destroy();
    // Drops the lines logged while loading, so that what follows counts the output of the two
    // calls alone.
    Log::Clear();
    libs->ShowBanner();
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_FALSE(libs->bannerView->onScreen());
    libs->ShowInterstitial();
    Frames(1);
    // The single line comes from the interstitial; the destroyed banner has added none.
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].text, "Interstitial is not ready yet");
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(ThirdPartyLibsTest, ASecondCopyRemovesItselfAndTheFirstLivesAcrossScenes) {
    // The scene brings its own ad component, as the start-up scene would if it were opened a
    // second time.
    SceneManager::RegisterScene("Other", [](Scene&) {
        auto* copy = GameObject::Create("LibsCopy")->AddComponent<ThirdPartyLibs>();
        copy->packageName = "copy";
    });
    ThirdPartyLibs* first = ReadyLibs();
    auto banner = first->bannerView;
    SceneManager::LoadScene("Other");
    // Enough frames for the scene to open and for the copy to find the first instance and remove
    // itself.
    Frames(3);
    EXPECT_EQ(ThirdPartyLibs::instance.get(), first);
    EXPECT_EQ(first->bannerView, banner) << "the copy did not reach the service";
    // The first component's object still belongs to a scene, so it was not destroyed with the one
    // it was created in.
    EXPECT_NE(first->gameObject().scene(), nullptr);
    EXPECT_EQ(World::activeScene()->FindRoot("LibsCopy"), nullptr);
}

TEST_F(ThirdPartyLibsTest, RateOpensTheStorePageOfThePackage) {
    // The link is the store address with the package name appended; with an empty name just the
    // address is left.
    const std::pair<std::string, std::string> cases[] = {
        {"com.chainlings.game", std::string(BuildSettings::STORE_WEB_LINK) + "com.chainlings.game"},
        {"", BuildSettings::STORE_WEB_LINK},
    };
    // No frames are run: Rate needs the package name but no started component.
    ThirdPartyLibs* libs = AddLibs();
    for (const auto& [package, link] : cases) {
        Log::Clear();
        libs->packageName = package;
        libs->Rate();
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_EQ(Log::Lines()[0].text, "Opening link " + link);
    }
}

TEST_F(ThirdPartyLibsTest, TappingAnAdReportsLeavingTheApplication) {
    ThirdPartyLibs* libs = ReadyLibs();
    libs->bannerView->Click();
    Frames(1);
    EXPECT_TRUE(Log::Contains("HandleAdOpened event received"));
    EXPECT_TRUE(Log::Contains("HandleAdLeftApplication event received"));

    // Puts the next restart at the threshold, so the interstitial is showing when it is clicked.
    GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 1;
    RestartAfterEndedLevel();
    Frames(1);
    libs->interstitial->Click();
    Frames(1);
    EXPECT_TRUE(Log::Contains("HandleInterstitialLeftApplication event received"));
    EXPECT_TRUE(Log::Contains("Opening link " + std::string(BuildSettings::STORE_WEB_LINK)));
}

TEST_F(ThirdPartyLibsTest, TheAdsCommandReportsTheState) {
    RegisterAdsCommands();
    // The command also answers when there is no ad component at all, with "none" for both ads.
    EXPECT_EQ(Console::Execute("ads"),
              (Console::Json{{"banner", "none"}, {"interstitial", "none"}, {"counter", 0}, {"timeScale", 1.0}}));
    ThirdPartyLibs* libs = AddLibs();
    Frames(1);
    EXPECT_EQ(Console::Execute("ads")["interstitial"], "loading");
    // A banner that is still loading is reported as "hidden", not as "loading" like the
    // interstitial.
    EXPECT_EQ(Console::Execute("ads")["banner"], "hidden");
    Frames(LOAD_FRAMES);
    GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 1;
    RestartAfterEndedLevel();
    Frames(1);
    // The counter is still 2 while the interstitial shows; it goes back to 0 on closing.
    EXPECT_EQ(Console::Execute("ads"),
              (Console::Json{{"banner", "hidden"}, {"interstitial", "showing"}, {"counter", 2}, {"timeScale", 0.0}}));
    libs->interstitial->Close();
    Frames(1);
    EXPECT_EQ(Console::Execute("ads")["interstitial"], "loading");
}
}
