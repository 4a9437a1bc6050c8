/*
 * Keeps one component in charge of both ads and ties their events to the game. Awake picks that
 * component, Start initialises the service and requests the ads, and a banner is shown when it
 * loads. The interstitial runs in a cycle: shown on request, it stops time when it opens, and
 * closing it starts time again and requests the next. Requesting, showing and hiding run inside
 * Guarded, so a missing or destroyed ad does not disturb the caller.
 */
#include "ThirdPartyLibs.h"

#include "AdBanner.h"
#include "AdError.h"
#include "AdInterstitial.h"
#include "AdRequestBuilder.h"
#include "AdService.h"
#include "BuildSettings.h"
#include "play/GlobalData.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/Template.h"
#include "engine/routines/Waits.h"

Ref<ThirdPartyLibs> ThirdPartyLibs::instance;

namespace {
// Ads are never worth stopping the game for: any failure of the service is dropped.
template <class Step>
void Guarded(Step step) {
    // A throw skips the rest of the step: when SetPosition fails in ShowBanner, Show is not tried.
    try {
        step();
    } catch (...) {
    }
}

// Using an ad that is not there fails like any other call into the service.
template <class T>
T& Existing(const std::shared_ptr<T>& ad) {
    // Throws into the caller, so it belongs inside a Guarded step.
    if (!ad) throw AdError("no ad");
    return *ad;
}

// Handlers hold the component weakly: an ad may report after the component is gone.
template <class Method>
auto Bound(ThirdPartyLibs* self, Method method) {
    // The open parameter list lets one wrapper serve both the plain handlers and the failed ones,
    // which take a message.
    return [target = Ref<ThirdPartyLibs>(self), method](auto&&... args) {
        if (ThirdPartyLibs* t = target) (t->*method)(args...);
    };
}
}

void ThirdPartyLibs::Awake() {
    if (!instance) {
        DontDestroyOnLoad(&gameObject());
        instance = this;
    } else if (instance.get() != this) {
        // The object may live on for a while after this call, which is why Start and OnDestroy
        // compare the instance again.
        Destroy(&gameObject());
    }
}

// A copy that is removing itself must not reach the service before it is gone.
void ThirdPartyLibs::Start() {
    if (instance.get() != this) return;
    if (!startHeld) return InitAdmob();
    // The flag is static, so it can be set before a copy exists. Clearing it here makes one hold
    // delay one start.
    startHeld = false;
    StartCoroutine(InitAfterFirstFrames());
}

void ThirdPartyLibs::HoldStart() { startHeld = true; }

Routine ThirdPartyLibs::InitAfterFirstFrames() {
    // After the frames that open the sound and apply the language, in one of its own.
    for (int frame = 0; frame < 3; ++frame) co_await WaitForNextFrame{};
    InitAdmob();
}

void ThirdPartyLibs::OnDestroy() {
    if (instance.get() != this) return;
    // Two guards, so that a missing banner does not keep the interstitial from being destroyed.
    Guarded([&] { Existing(bannerView).Destroy(); });
    Guarded([&] { Existing(interstitial).Destroy(); });
}

void ThirdPartyLibs::InitAdmob() {
    // Must come first: an ad's constructor throws until the service is initialised, and the guards
    // in both requests would swallow that without a trace.
    AdService::Initialize(BuildSettings::AD_APP_ID);
    RequestBanner();
    RequestInterstitial();
}

void ThirdPartyLibs::RequestBanner() {
    Guarded([&] {
        // Destroying the old banner silences it; otherwise its queued events could still reach the
        // handlers beside those of the new one.
        if (bannerView) bannerView->Destroy();
        bannerView = AdService::CreateBanner(BuildSettings::BANNER_AD_UNIT_ID, AdBanner::BANNER, AdPosition::Bottom);
        bannerView->OnLoaded(Bound(this, &ThirdPartyLibs::HandleAdLoaded));
        bannerView->OnFailedToLoad(Bound(this, &ThirdPartyLibs::HandleAdFailedToLoad));
        bannerView->OnOpening(Bound(this, &ThirdPartyLibs::HandleAdOpened));
        bannerView->OnClosed(Bound(this, &ThirdPartyLibs::HandleAdClosed));
        bannerView->OnLeavingApplication(Bound(this, &ThirdPartyLibs::HandleAdLeftApplication));
        // The answer comes through the service's timer after LOAD_DELAY, 0.5 s; until then the
        // banner is not on screen.
        bannerView->LoadAd(CreateAdRequest());
    });
}

void ThirdPartyLibs::RequestInterstitial() {
    // Outside the guard, so the counter returns to 0 even when the request fails.
    GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 0;
    Guarded([&] {
        // The old ad goes in whatever state it is, even one loaded but not yet shown.
        if (interstitial) interstitial->Destroy();
        interstitial = AdService::CreateInterstitial(BuildSettings::INTERSTITIAL_AD_UNIT_ID);
        interstitial->OnLoaded(Bound(this, &ThirdPartyLibs::HandleInterstitialLoaded));
        interstitial->OnFailedToLoad(Bound(this, &ThirdPartyLibs::HandleInterstitialFailedToLoad));
        interstitial->OnOpening(Bound(this, &ThirdPartyLibs::HandleInterstitialOpened));
        interstitial->OnClosed(Bound(this, &ThirdPartyLibs::HandleInterstitialClosed));
        interstitial->OnLeavingApplication(Bound(this, &ThirdPartyLibs::HandleInterstitialLeftApplication));
        interstitial->LoadAd(CreateAdRequest());
    });
}

void ThirdPartyLibs::ShowBanner() {
    Guarded([&] {
        Existing(bannerView).SetPosition(AdPosition::Bottom);
        Existing(bannerView).Show();
    });
}

void ThirdPartyLibs::HideBanner() {
    Guarded([&] { Existing(bannerView).Hide(); });
}

void ThirdPartyLibs::ShowInterstitial() {
    // The banner is hidden even when no interstitial is ready, and it stays so until ShowBanner is
    // called.
    HideBanner();
    Guarded([&] {
        // Existing has thrown by now if the pointer is null, so the plain arrow after it needs no
        // test.
        if (Existing(interstitial).IsLoaded()) interstitial->Show();
        else Log::Info("Interstitial is not ready yet");
    });
}

// Uses the layout's packageName, whereas a tap on an ad uses BuildSettings::PACKAGE_NAME.
void ThirdPartyLibs::Rate() { Application::OpenURL(std::string(BuildSettings::STORE_WEB_LINK) + packageName); }

AdRequest ThirdPartyLibs::CreateAdRequest() {
    // The builder is a temporary; Build copies the request out before it goes.
    return AdRequestBuilder()
        .AddTestDevice("SIMULATOR")
        .AddTestDevice("0123456789ABCDEF0123456789ABCDEF")
        .AddKeyword("game")
        .SetGender(AdGender::Male)
        .SetBirthday(1985, 1, 1)
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

// Also brings on a banner that HideBanner was called for while it was still loading.
void ThirdPartyLibs::HandleAdLoaded() { ShowBanner(); }

void ThirdPartyLibs::HandleAdFailedToLoad(const std::string& message) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}

void ThirdPartyLibs::HandleAdOpened() { Log::Info("HandleAdOpened event received"); }
void ThirdPartyLibs::HandleAdClosed() { Log::Info("HandleAdClosed event received"); }
void ThirdPartyLibs::HandleAdLeftApplication() { Log::Info("HandleAdLeftApplication event received"); }
void ThirdPartyLibs::HandleInterstitialLoaded() { Log::Info("HandleInterstitialLoaded event received"); }

void ThirdPartyLibs::HandleInterstitialFailedToLoad(const std::string& message) {
    Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
}

// The ad service counts unscaled time, so the closing event still arrives at a time scale of 0.
void ThirdPartyLibs::HandleInterstitialOpened() { Time::SetTimeScale(0); }

void ThirdPartyLibs::HandleInterstitialClosed() {
    // Goes back to 1, whatever the scale was before the ad opened.
    Time::SetTimeScale(1);
    // Replaces the ad whose closed event is running. The delivery holds its own shared_ptr and a
    // copy of the handlers, so the old ad lasts until that event is done.
    RequestInterstitial();
}

void ThirdPartyLibs::HandleInterstitialLeftApplication() { Log::Info("HandleInterstitialLeftApplication event received"); }
