#pragma once

#include <string>

#include "Ad.h"

// A full-screen ad: fetched by a load, it covers the screen only when shown, until the player
// closes it. A shown ad is used up; the next one needs a new interstitial.
class AdInterstitial : public Ad {
public:
    explicit AdInterstitial(const std::string& adUnitId);

    // Whether Show would display an ad.
    bool IsLoaded() const { return state() == State::Loaded; }
    void Show();
    // The player closes the ad.
    void Close();
    // The player taps the ad itself.
    void Click();

    bool showing() const { return state() == State::Showing; }
};
