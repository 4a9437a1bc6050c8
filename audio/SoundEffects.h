#pragma once

#include <cstddef>
#include <vector>

#include "audio/Synth.h"

// The game's short effects, each made from scratch by the synthesiser. An effect's length is fixed
// before it is made, so its clip can exist (and be timed) while a worker makes it.
class SoundEffects {
public:
    struct Effect {
        const char* name;  // the AudioManager field that holds it
        float seconds;
        void (*draw)(Synth&);

        std::size_t frames() const;
        // Its sounds queued, to be made a piece at a time (Synth::Make).
        Synth Score() const;
        std::vector<float> Make() const;
    };
    static const std::vector<Effect>& All();

    static void Connect(Synth& s);
    static void Blast(Synth& s);
    static void Bomb(Synth& s);
    static void Blitz(Synth& s);
    static void Ice(Synth& s);
    static void EggCollect(Synth& s);
    static void NoMoreMove(Synth& s);
    static void Pass(Synth& s);
    static void Victory(Synth& s);
    static void Failed(Synth& s);
    static void Button(Synth& s);
    static void ReadyGo(Synth& s);
};
