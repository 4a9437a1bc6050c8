/*
 * Keeps the banner's place and its shown flag; the views read both each frame and draw
 * accordingly.
 */
#include "AdBanner.h"

AdBanner::AdBanner(const std::string& adUnitId, AdSize size, AdPosition position)
    : Ad(adUnitId), bannerSize(size), place(position) {}

void AdBanner::SetPosition(AdPosition position) {
    RequireAlive();
    place = position;
}

void AdBanner::Show() {
    RequireAlive();
    // Set while still loading, the flag takes effect once the state becomes Loaded.
    shown = true;
}

void AdBanner::Hide() {
    RequireAlive();
    shown = false;
}

void AdBanner::Click() {
    if (!onScreen()) return;
    Post(Event::Opening);
    Post(Event::LeavingApplication);
    OpenStorePage();
}
