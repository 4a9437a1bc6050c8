#pragma once

// The player's settings, each under a key of its own. A store without a key plays as the game
// always has: full volumes, links by dragging only, full motion (in a browser: the system's
// choice), the clock as written, no vibration on the desktop. Reads never write a key; every
// change is saved at once.
class GameSettings {
public:
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";      // float 0..1, default 1
    static constexpr const char* EFFECTS_VOLUME = "EffectsVolume";  // float 0..1, default 1
    static constexpr const char* TAP_TO_LINK = "TapToLink";         // bool, default false
    static constexpr const char* REDUCED_MOTION = "ReducedMotion";  // bool, default the system's
    static constexpr const char* RELAXED_CLOCK = "RelaxedClock";    // bool, default false
    static constexpr const char* VIBRATION = "Vibration";           // bool, default on in a browser only

    // The listener groups the two volumes scale.
    static constexpr int EFFECTS_GROUP = 0;
    static constexpr int MUSIC_GROUP = 1;
    // A time level's limit with the relaxed clock: half as many seconds again.
    static constexpr int RELAXED_PERCENT = 150;
    // How long finish stars and collected pieces fly with reduced motion, against full motion.
    static constexpr float REDUCED_FLIGHT = 0.4f;
    // A buzz on each link.
    static constexpr int LINK_VIBRATION_MS = 15;

    static float MusicVolume();
    static float EffectsVolume();
    static bool TapToLink();
    static bool ReducedMotion();
    static bool RelaxedClock();
    static bool Vibration();

    static void SetMusicVolume(float volume);
    static void SetEffectsVolume(float volume);
    static void SetTapToLink(bool on);
    static void SetReducedMotion(bool on);
    static void SetRelaxedClock(bool on);
    static void SetVibration(bool on);

    // Hands the stored volumes to the listener; at start-up and after every volume change.
    static void Apply();
    // The seconds a time level gives for `written` seconds.
    static int TimeLimit(int written);
};
