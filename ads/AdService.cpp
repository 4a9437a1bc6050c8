/*
 * Runs the ad service on one global state: a clock, timers, an event queue and links to the newest
 * ad of each kind. The host object carries the component that calls Update each frame and the
 * views that draw the ads. The links are weak, so callers own the ads, and one that is let go
 * simply stops being current.
 */
#include "AdService.h"

#include <utility>
#include <vector>

#include "AdServiceHost.h"
#include "BuildSettings.h"
#include "HouseAdViews.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"

namespace {
struct Timer {
    double due;
    std::function<void()> step;
};

struct ServiceState {
    bool initialized = false;
    std::string appId;
    bool failLoads = BuildSettings::ADS_FAIL_TO_LOAD;
    double clock = 0;
    std::vector<Timer> timers;
    std::vector<std::function<void()>> events;
    Ref<GameObject> host;
    std::weak_ptr<AdBanner> banner;
    std::weak_ptr<AdInterstitial> interstitial;
};
ServiceState service;
}

void AdService::Initialize(const std::string& appId) {
    // A second call changes nothing, even with another app id, so there is one host and one frame
    // step.
    if (service.initialized) return;
    service.initialized = true;
    service.appId = appId;
    GameObject* host = GameObject::Create("AdService");
    host->AddComponent<AdServiceHost>();
    HouseAdViews::Build(*host);
    DontDestroyOnLoad(host);
    service.host = host;
}

bool AdService::initialized() { return service.initialized; }
const std::string& AdService::appId() { return service.appId; }

std::shared_ptr<AdBanner> AdService::CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
    auto banner = std::make_shared<AdBanner>(adUnitId, size, position);
    service.banner = banner;
    return banner;
}

std::shared_ptr<AdInterstitial> AdService::CreateInterstitial(const std::string& adUnitId) {
    auto interstitial = std::make_shared<AdInterstitial>(adUnitId);
    service.interstitial = interstitial;
    return interstitial;
}

std::shared_ptr<AdBanner> AdService::currentBanner() { return service.banner.lock(); }
std::shared_ptr<AdInterstitial> AdService::currentInterstitial() { return service.interstitial.lock(); }

void AdService::SetFailLoads(bool fail) { service.failLoads = fail; }
bool AdService::failLoads() { return service.failLoads; }

void AdService::After(float seconds, std::function<void()> step) {
    service.timers.push_back({service.clock + seconds, std::move(step)});
}

void AdService::Post(std::function<void()> event) { service.events.push_back(std::move(event)); }

void AdService::Update(float unscaledSeconds) {
    service.clock += unscaledSeconds;
    // A load finishing now reports at once; what the events themselves queue waits a frame.
    std::vector<Timer> due;
    // Due timers leave the list before they run, since a step may call After and grow it. A load
    // started at clock 1.0 is due at 1.5; with frames of 0.2 s it runs when the clock reaches 1.6.
    std::erase_if(service.timers, [&](Timer& timer) {
        if (timer.due > service.clock) return false;
        due.push_back(std::move(timer));
        return true;
    });
    for (auto& timer : due) timer.step();
    // Taken out whole, so a handler that posts does not grow the vector being walked.
    auto events = std::exchange(service.events, {});
    for (auto& event : events) event();
}

void AdService::Reset() {
    // The host is destroyed first, because the assignment drops the reference to it. failLoads
    // goes back to the build's setting.
    if (GameObject* host = service.host) Destroy(host);
    service = ServiceState();
}
