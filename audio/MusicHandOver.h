#pragma once

// What each scene does with the music when it starts: the other track fades out and removes
// itself, this scene's track is made and faded in unless it is already there. The fades run on
// the music objects themselves, so a scene change never cuts one short; a track still fading out
// when its scene comes back fades in again from where it stands.
class MusicHandOver {
public:
    static constexpr float FADE_OUT_SPEED = -1.0f;
    static constexpr float FADE_IN_SPEED = 0.5f;

    // Entering the game scene.
    static void ToGameMusic();
    // Entering the home menu or the level map.
    static void ToMenuMusic();
};
