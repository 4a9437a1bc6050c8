/*
 * Answers the console's `ads` command by reading the ads' present state, without changing it.
 */
#include "AdsCommands.h"

#include "AdBanner.h"
#include "AdInterstitial.h"
#include "play/GlobalData.h"
#include "ThirdPartyLibs.h"
#include "engine/automation/Console.h"
#include "engine/core/Time.h"

namespace {
const char* BannerState(const ThirdPartyLibs* libs) {
    // A banner that is loading or has failed counts as hidden, since onScreen needs the Loaded
    // state as well as the shown flag.
    if (!libs || !libs->bannerView || libs->bannerView->state() == Ad::State::Destroyed) return "none";
    return libs->bannerView->onScreen() ? "shown" : "hidden";
}

const char* InterstitialState(const ThirdPartyLibs* libs) {
    if (!libs || !libs->interstitial) return "none";
    switch (libs->interstitial->state()) {
    case Ad::State::Loading: return "loading";
    case Ad::State::Loaded: return "loaded";
    case Ad::State::Failed: return "failed";
    case Ad::State::Showing: return "showing";
    // Empty, Used and Destroyed: there is nothing to show or to wait for.
    default: return "none";
    }
}
}

void RegisterAdsCommands() {
    Console::Register("ads", [](const Console::Args&) {
        // Read at each call, not at registration, as the instance may not exist yet by then.
        const ThirdPartyLibs* libs = ThirdPartyLibs::instance;
        return Console::Json{{"banner", BannerState(libs)},
                             {"interstitial", InterstitialState(libs)},
                             {"counter", GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL},
                             {"timeScale", Console::Number(Time::timeScale())}};
    });
}
