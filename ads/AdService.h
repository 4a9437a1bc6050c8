#pragma once

#include <functional>
#include <memory>
#include <string>

#include "AdBanner.h"
#include "AdInterstitial.h"

// The game's own ad service: it serves house ads of this game. Loads answer after a short delay
// of real (unscaled) time, and every event is delivered from the frame loop on the main thread.
// Initialising it puts its host object among the objects kept across scene loads.
class AdService {
public:
    static void Initialize(const std::string& appId);
    static bool initialized();
    static const std::string& appId();

    // New ads; they fetch nothing until loaded. The service shows the latest of each kind.
    static std::shared_ptr<AdBanner> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position);
    static std::shared_ptr<AdInterstitial> CreateInterstitial(const std::string& adUnitId);
    static std::shared_ptr<AdBanner> currentBanner();
    static std::shared_ptr<AdInterstitial> currentInterstitial();

    // Loads fail while this is on; it starts from the build's setting.
    static void SetFailLoads(bool fail);
    static bool failLoads();

    // Runs `step` once `seconds` of real time have passed.
    static void After(float seconds, std::function<void()> step);
    // Queues an event for delivery in the next frame step.
    static void Post(std::function<void()> event);
    // The frame step: due steps run, then queued events are delivered.
    static void Update(float unscaledSeconds);

    // Forgets everything, as a new run would.
    static void Reset();

    static constexpr float LOAD_DELAY = 0.5f;
};
