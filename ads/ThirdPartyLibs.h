#pragma once

#include <memory>
#include <string>

#include "AdRequest.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"

class AdBanner;
class AdInterstitial;

// The one way the game reaches the ad service and the store: a banner at the bottom of the
// screen, a preloaded interstitial shown between levels, and the game's store page. Lives for the
// whole run; copies brought by later scenes remove themselves.
class ThirdPartyLibs : public Component {
public:
    static Ref<ThirdPartyLibs> instance;
    static constexpr int NUMBER_SHOW_INTERSTITIAL = 2;

    std::string packageName;  // filled by the layout
    std::shared_ptr<AdBanner> bannerView;
    std::shared_ptr<AdInterstitial> interstitial;

    void InitAdmob();
    void RequestBanner();
    void RequestInterstitial();
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void Rate();
    static AdRequest CreateAdRequest();
    // The next copy to start reaches the service a few frames later: a page's splash draws no ad.
    static void HoldStart();

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline bool startHeld = false;
    Routine InitAfterFirstFrames();
};
