#pragma once

#include <cstddef>
#include <vector>

#include "audio/Synth.h"

// The two music loops. Each is a whole number of 4/4 bars at a tempo whose beat is a whole number
// of samples, so the loop's length is known before it is made and it repeats in time.
class MusicLoops {
public:
    static constexpr int MENU_BPM = 90;
    static constexpr int MENU_BARS = 12;
    static constexpr int GAME_BPM = 120;
    static constexpr int GAME_BARS = 16;

    static constexpr std::size_t MENU_FRAMES = std::size_t(44100 * 60 / MENU_BPM) * 4 * MENU_BARS;
    static constexpr std::size_t GAME_FRAMES = std::size_t(44100 * 60 / GAME_BPM) * 4 * GAME_BARS;

    // Each loop's sounds queued, to be made a piece at a time (Synth::Make).
    // Calm C major for the menus.
    static Synth MenuScore();
    // Busier A minor with drums for the board.
    static Synth GameScore();
    // The same, made at once.
    static std::vector<float> Menu();
    static std::vector<float> Game();
};
