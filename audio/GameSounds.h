#pragma once

#include <string>
#include <string_view>
#include <vector>

// The game's one way to play a sound effect, named as the audio manager's clip field
// ("sfxBlast"): played once at volume 1 when an audio manager is live. The names played are kept
// so tests can check them.
class GameSounds {
public:
    static void Play(std::string_view clipName);
    // The names played since the previous call.
    static std::vector<std::string> TakePlayed();
};
