#pragma once

// The one ear of the game: its volume scales every source, music and effects alike. Each source
// also belongs to one of a few groups (music, effects, ...), whose volume scales it besides.
class AudioListener {
public:
    static constexpr int GROUPS = 4;

    static float volume();
    static void SetVolume(float value);
    // Group volumes start at 1; a group outside 0 .. GROUPS - 1 reads as 1 and is not set.
    static float groupVolume(int group);
    static void SetGroupVolume(int group, float value);
};
