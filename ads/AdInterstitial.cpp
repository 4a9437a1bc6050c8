/*
 * Takes a full-screen ad from Loaded through Showing to Used; calls in another state do nothing,
 * except that Show throws on a destroyed ad.
 */
#include "AdInterstitial.h"

AdInterstitial::AdInterstitial(const std::string& adUnitId) : Ad(adUnitId) {}

void AdInterstitial::Show() {
    RequireAlive();
    if (!IsLoaded()) return;
    SetState(State::Showing);
    Post(Event::Opening);
}

void AdInterstitial::Close() {
    if (!showing()) return;
    SetState(State::Used);
    Post(Event::Closed);
}

void AdInterstitial::Click() {
    if (!showing()) return;
    Post(Event::LeavingApplication);
    OpenStorePage();
}
