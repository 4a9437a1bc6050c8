#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdRequest.h"

// What every ad of the service shares: its ad unit, the load that fills it and the events it
// reports. Events are queued and delivered by AdService on the main thread, never from inside the
// call that caused them; a destroyed ad delivers nothing more.
class Ad : public std::enable_shared_from_this<Ad> {
public:
    enum class State { Empty, Loading, Loaded, Failed, Showing, Used, Destroyed };
    using Handler = std::function<void()>;
    using MessageHandler = std::function<void(const std::string&)>;

    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    void OnLoaded(Handler handler) { loadedHandlers.push_back(std::move(handler)); }
    void OnFailedToLoad(MessageHandler handler) { failedHandlers.push_back(std::move(handler)); }
    void OnOpening(Handler handler) { openingHandlers.push_back(std::move(handler)); }
    void OnClosed(Handler handler) { closedHandlers.push_back(std::move(handler)); }
    void OnLeavingApplication(Handler handler) { leavingHandlers.push_back(std::move(handler)); }

    // Fetches an ad; the loaded or failed event follows once the service answers.
    void LoadAd(const AdRequest& request);
    // Releases the ad and its view.
    void Destroy();

    State state() const { return currentState; }
    const std::string& adUnitId() const { return unitId; }
    // The request of the last load, if any.
    const std::optional<AdRequest>& request() const { return lastRequest; }

protected:
    // Ads exist only once the service is initialised.
    explicit Ad(std::string adUnitId);

    void RequireAlive() const;
    void SetState(State state);
    // The player taps the ad: it opens the game's store page, leaving the app.
    void OpenStorePage();

    enum class Event { Loaded, Opening, Closed, LeavingApplication };
    void Post(Event event);

private:
    void FinishLoad(std::uint64_t load);

    std::string unitId;
    State currentState = State::Empty;
    std::optional<AdRequest> lastRequest;
    std::uint64_t loadCount = 0;
    std::vector<Handler> loadedHandlers, openingHandlers, closedHandlers, leavingHandlers;
    std::vector<MessageHandler> failedHandlers;
};
