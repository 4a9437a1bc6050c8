#pragma once

// The console's `ads` command: the banner's and the interstitial's state, the interstitial
// counter and the time scale.
void RegisterAdsCommands();
