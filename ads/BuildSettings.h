#pragma once

// The settings of this build, in one place: who the game is, where its store page is, and which
// ads the ad service serves.
class BuildSettings {
public:
    // Names the per-user data directory (PlayerPrefs.txt lives there).
    static constexpr const char* COMPANY_NAME = "Chainlings";
    static constexpr const char* PRODUCT_NAME = "Chainlings";

    // A replay plays only in the version that recorded it.
    static constexpr const char* GAME_VERSION = "0.1";

    static constexpr const char* PACKAGE_NAME = "com.chainlings.game";
    // Completed with the package name. The web link opens the page in a browser; the app link in
    // the store's own app.
    static constexpr const char* STORE_WEB_LINK = "https://play.google.com/store/apps/details?id=";
    static constexpr const char* STORE_APP_LINK = "market://details?id=";

    static constexpr const char* AD_APP_ID = "house-chainlings";
    static constexpr const char* BANNER_AD_UNIT_ID = "house-chainlings-banner";
    static constexpr const char* INTERSTITIAL_AD_UNIT_ID = "house-chainlings-interstitial";
    // Makes every ad load fail, to try the game without ads.
    static constexpr bool ADS_FAIL_TO_LOAD = false;
};
