#pragma once

#include <string>

class Application {
public:
    // Ends the run after the current frame.
    static void Quit();
    static bool quitRequested();
    // Opens a link in the platform's browser or store app; false when nothing could open it.
    static bool OpenURL(const std::string& url);
    // Headless runs log links instead of opening them.
    static void SetHeadless(bool headless);
    static void Reset();
};
