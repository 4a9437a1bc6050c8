#pragma once

#include <cstddef>
#include <memory>
#include <vector>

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

    // A loop made one sound at a time, so that the work can be spread over frames: each Step adds
    // the next note or drum hit, the last one levels the loop.
    class Maker {
    public:
        struct Sounds;
        explicit Maker(std::unique_ptr<Sounds> sounds);
        Maker(Maker&&) noexcept;
        Maker& operator=(Maker&&) noexcept;
        ~Maker();

        bool done() const;
        void Step();
        // The loop, once done (the Maker is empty after).
        std::vector<float> Take();

    private:
        std::unique_ptr<Sounds> sounds;
    };

    // Calm C major for the menus.
    static Maker MenuMaker();
    // Busier A minor with drums for the board.
    static Maker GameMaker();
    // The same, made at once.
    static std::vector<float> Menu();
    static std::vector<float> Game();
};
