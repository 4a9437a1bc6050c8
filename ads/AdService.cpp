#include "AdService.h"

#include <utility>
#include <vector>

#include "AdServiceHost.h"
#include "BuildSettings.h"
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
};
ServiceState service;
}

void AdService::Initialize(const std::string& appId) {
    if (service.initialized) return;
    service.initialized = true;
    service.appId = appId;
    GameObject* host = GameObject::Create("AdService");
    host->AddComponent<AdServiceHost>();
    DontDestroyOnLoad(host);
    service.host = host;
}

bool AdService::initialized() { return service.initialized; }
const std::string& AdService::appId() { return service.appId; }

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
    std::erase_if(service.timers, [&](Timer& timer) {
        if (timer.due > service.clock) return false;
        due.push_back(std::move(timer));
        return true;
    });
    for (auto& timer : due) timer.step();
    auto events = std::exchange(service.events, {});
    for (auto& event : events) event();
}

void AdService::Reset() {
    if (GameObject* host = service.host) Destroy(host);
    service = ServiceState();
}
