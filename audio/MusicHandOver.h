#pragma once

class Component;

// What each scene does with the music when it starts: the other track fades out and removes
// itself, this scene's track is made and faded in unless it is already there. The fades run as
// routines on `host`.
class MusicHandOver {
public:
    static constexpr float FADE_OUT_SPEED = -1.0f;
    static constexpr float FADE_IN_SPEED = 0.5f;

    // Entering the game scene.
    static void ToGameMusic(Component& host);
    // Entering the home menu or the level map.
    static void ToMenuMusic(Component& host);
};
