#pragma once

#include <string>
#include <string_view>
#include <vector>

// The board's one way to play a sound effect, by the name of the audio manager's clip
// ("sfxBlast"). It keeps the names played so tests can check them.
class BoardSounds {
public:
    static void Play(std::string_view clipName);
    // The names played since the previous call.
    static std::vector<std::string> TakePlayed();
};
