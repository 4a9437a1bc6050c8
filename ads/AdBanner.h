#pragma once

#include <string>

#include "Ad.h"

enum class AdPosition { Top, Bottom };

struct AdSize {
    int width = 0;
    int height = 0;
};

// A banner: a strip across the screen that shows its ad while it is loaded and shown.
class AdBanner : public Ad {
public:
    // The service's standard banner, in reference pixels.
    static constexpr AdSize BANNER{320, 50};

    AdBanner(const std::string& adUnitId, AdSize size, AdPosition position);

    void SetPosition(AdPosition position);
    // Show and hide act at once.
    void Show();
    void Hide();
    // The player taps the banner.
    void Click();

    bool visible() const { return shown; }
    // On screen now: shown and holding an ad.
    bool onScreen() const { return shown && state() == State::Loaded; }
    AdPosition position() const { return place; }
    AdSize size() const { return bannerSize; }

private:
    AdSize bannerSize;
    AdPosition place;
    bool shown = false;
};
