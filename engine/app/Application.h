#pragma once

#include <string>
#include <utility>
#include <vector>

class Application {
public:
    // Ends the run after the current frame.
    static void Quit();
    static bool quitRequested();
    // Opens a link in the platform's browser or store app; false when nothing could open it.
    static bool OpenURL(const std::string& url);
    // The platform's per-user directory for files kept between runs (on the desktop SDL's
    // preference path for the identity below), created when missing; empty when there is none.
    static std::string persistentDataPath();
    // The organisation and product names the per-user directory is named after.
    static void SetIdentity(const std::string& organisation, const std::string& product);
    static bool isBrowser();
    // The system asks for less motion (a browser's prefers-reduced-motion); never when headless.
    static bool prefersReducedMotion();
    // A short buzz where there is something to buzz: the browser's vibration call, else the rumble
    // of the first game controller. Headless runs only count it.
    static void Vibrate(int milliseconds);
    static int vibrations();
    // The page around a browser game: a file of the game's offered as a download named `name`; a
    // file picker whose choice is written at `path` and arrives as a dropped file
    // (Input::droppedFile); the page's own texts in the game's language, by the names the page
    // gives them. Each false, doing nothing, outside a browser.
    static bool OfferDownload(const std::string& path, const std::string& name);
    static bool PickFile(const std::string& path);
    static bool SetPageTexts(const std::vector<std::pair<std::string, std::string>>& texts);
    // Headless runs log links instead of opening them.
    static void SetHeadless(bool headless);
    static void Reset();
};
