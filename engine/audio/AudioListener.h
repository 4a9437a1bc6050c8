#pragma once

// The one ear of the game: its volume scales every source, music and effects alike.
class AudioListener {
public:
    static float volume();
    static void SetVolume(float value);
};
