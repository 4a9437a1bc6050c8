#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

// A small additive synthesiser writing into one mono buffer at 44.1 kHz. In a looping buffer a
// note that runs past the end goes on at the start, so the loop point sounds like any other moment
// of the performance: no click, no cut tail.
//
// Sounds are queued and written in the order they were added, as many samples a call as asked for:
// a buffer made in small pieces between frames holds the very samples of one made at once.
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

    // A buffer of `frames` samples, made silent by the first calls to Make.
    Synth(std::size_t frames, bool looping);
    Synth(Synth&&) noexcept;
    Synth& operator=(Synth&&) noexcept;
    ~Synth();

    void Add(const Tone& tone);
    void Add(const Noise& noise);
    // Once what was added before is written, scales the buffer so that its loudest sample is `peak`.
    void Normalize(float peak);

    // Does about `samples` samples' worth of what is queued; true once nothing is left.
    bool Make(std::size_t samples);
    bool done() const;
    // The buffer, with everything queued done first.
    std::vector<float> Take();

    static float MidiToHz(float note);
    // Fixed white noise in [-1, 1]: the same sample for the same index in every run.
    static float NoiseAt(std::uint32_t index);
    static float Sine(double phase);  // phase in turns

    // The piece of work under way, which keeps its place between calls.
    class Part;

private:
    struct Level {
        float peak;
    };

    std::size_t frames;
    bool wraps;
    std::vector<float> buffer;
    std::vector<std::variant<Tone, Noise, Level>> queue;
    std::size_t next = 0;
    std::unique_ptr<Part> part;
};
