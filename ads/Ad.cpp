/*
 * Drives an ad through its states and queues its events on the service. LoadAd starts a timer that
 * ends in FinishLoad, which settles the state at once and queues the loaded or failed event for
 * the handlers. The queued closures hold the ad weakly, so an ad must be owned by a shared_ptr or
 * its loads and events go nowhere.
 */
#include "Ad.h"

#include "AdError.h"
#include "AdService.h"
#include "BuildSettings.h"
#include "engine/app/Application.h"

Ad::Ad(std::string adUnitId) : unitId(std::move(adUnitId)) {
    if (!AdService::initialized()) throw AdError("the ad service is not initialised");
}

void Ad::RequireAlive() const {
    if (currentState == State::Destroyed) throw AdError("the ad " + unitId + " was destroyed");
}

void Ad::SetState(State state) { currentState = state; }

void Ad::LoadAd(const AdRequest& request) {
    RequireAlive();
    lastRequest = request;
    SetState(State::Loading);
    // A newer load makes an older answer stale.
    std::uint64_t load = ++loadCount;
    AdService::After(AdService::LOAD_DELAY, [weak = weak_from_this(), load] {
        if (auto self = weak.lock()) self->FinishLoad(load);
    });
}

void Ad::FinishLoad(std::uint64_t load) {
    // With two loads in quick succession, the first timer carries 1 but finds loadCount at 2 and
    // stops, so just the second answers. The state test drops the answer of an ad destroyed
    // meanwhile.
    if (load != loadCount || currentState != State::Loading) return;
    if (AdService::failLoads()) {
        SetState(State::Failed);
        AdService::Post([weak = weak_from_this()] {
            auto self = weak.lock();
            if (!self || self->currentState == State::Destroyed) return;
            // Copied at delivery, so a handler may add another one without upsetting this loop.
            auto handlers = self->failedHandlers;
            for (auto& handler : handlers) handler("No fill: there is no ad to show");
        });
        return;
    }
    SetState(State::Loaded);
    Post(Event::Loaded);
}

void Ad::Destroy() {
    if (currentState == State::Destroyed) return;
    SetState(State::Destroyed);
}

void Ad::OpenStorePage() {
    Application::OpenURL(std::string(BuildSettings::STORE_WEB_LINK) + BuildSettings::PACKAGE_NAME);
}

void Ad::Post(Event event) {
    AdService::Post([weak = weak_from_this(), event] {
        auto self = weak.lock();
        // Tested at delivery, not when posting: Destroy also silences events already in the queue.
        if (!self || self->currentState == State::Destroyed) return;
        std::vector<Handler> handlers;
        switch (event) {
        case Event::Loaded: handlers = self->loadedHandlers; break;
        case Event::Opening: handlers = self->openingHandlers; break;
        case Event::Closed: handlers = self->closedHandlers; break;
        case Event::LeavingApplication: handlers = self->leavingHandlers; break;
        }
        for (auto& handler : handlers) handler();
    });
}
