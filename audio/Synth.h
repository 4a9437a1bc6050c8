#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A small additive synthesiser writing into one mono buffer at 44.1 kHz. In a looping buffer a
// note that runs past the end goes on at the start, so the loop point sounds like any other moment
// of the performance: no click, no cut tail.
class Synth {
public:
    struct Tone {
        float start = 0;      // seconds
        float length = 0.2f;  // seconds, release included
        float freq = 440;     // Hz at the start
        float freqEnd = 0;    // Hz at the end of a glide; 0 keeps the pitch
        float amp = 0.5f;
        float attack = 0.005f;  // seconds
        float decay = 1e9f;     // time constant of the fall towards `sustain`, seconds
        float sustain = 0;      // level the decay settles at, 0..1
        float release = 0.01f;  // fade to silence at the end, seconds
        float vibratoDepth = 0;  // semitones
        float vibratoRate = 5;   // Hz
        std::vector<float> partials{1};  // amplitude of harmonic 1, 2, 3, ...
        float stretch = 1;  // > 1 spreads the partials as a bell's
    };

    struct Noise {
        float start = 0;
        float length = 0.1f;
        float amp = 0.3f;
        float attack = 0.002f;
        float decay = 0.05f;
        float release = 0.01f;
        float lowCut = 0;       // Hz; one-pole high-pass, 0 for none
        float highCut = 20000;  // Hz; two-pole low-pass
        float highCutEnd = 0;   // Hz; a sweep of the low-pass, 0 keeps it
    };

    Synth(std::size_t frames, bool looping);

    void Add(const Tone& tone);
    void Add(const Noise& noise);
    // Scales the buffer so that its loudest sample is `peak`.
    void Normalize(float peak);
    std::vector<float> Take() { return std::move(buffer); }

    static float MidiToHz(float note);
    // Fixed white noise in [-1, 1]: the same sample for the same index in every run.
    static float NoiseAt(std::uint32_t index);
    static float Sine(double phase);  // phase in turns

private:
    // Walks the buffer from a frame on, wrapping in a loop and dropping what falls outside otherwise.
    class Cursor {
    public:
        Cursor(Synth& s, std::int64_t first);
        void Add(float value);

    private:
        Synth& synth;
        std::int64_t frame;
        std::int64_t index;
    };
    static float Envelope(float t, float length, float attack, float fall, float sustain, float release);

    std::vector<float> buffer;
    bool wraps;
};
