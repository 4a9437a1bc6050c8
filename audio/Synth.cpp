/*
 * Turns queued tones, noise bursts and level changes into samples of one buffer, in steps bounded
 * by a sample budget. Make first lays silence, then takes the jobs in order, building one Part for
 * each and running it until it is finished or the budget is spent. A Part keeps its oscillator,
 * filter and envelope state between calls, and that state advances strictly sample by sample, so
 * where the work is cut does not change the result. Sounds add to what the buffer already holds,
 * whereas a level job rescales the whole of it, so its place in the queue matters. Take runs
 * everything to the end and hands the buffer over.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"

class Synth::Part {
public:
    virtual ~Part() = default;
    // Does up to `budget` samples of the work, taking them from it; true once finished.
    virtual bool Run(std::vector<float>& buffer, bool wraps, std::int64_t& budget) = 0;
};

namespace {
constexpr double TWO_PI = 6.283185307179586;
constexpr int SINE_TABLE = 4096;
constexpr float NYQUIST_GUARD = 18000;  // partials above this are dropped, not aliased
constexpr double RATE = AudioClip::SAMPLE_RATE;

// Built on first use and shared by all tones. The extra last entry repeats the start of the turn,
// so interpolation from entry 4095 has a right-hand neighbour.
const std::array<float, SINE_TABLE + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, SINE_TABLE + 1> t{};
        for (int i = 0; i <= SINE_TABLE; ++i) t[i] = float(std::sin(TWO_PI * i / SINE_TABLE));
        return t;
    }();
    return table;
}

// Linear interpolation in a 4096-entry table: error below 1e-6, far under 16-bit resolution.
inline float TableSine(const std::array<float, SINE_TABLE + 1>& t, double phase) {
    double turns = phase >= 0 && phase < 1 ? phase : phase - std::floor(phase);
    double pos = turns * SINE_TABLE;
    int i = int(pos);
    float frac = float(pos - i);
    return t[i] + (t[i + 1] - t[i]) * frac;
}

float Envelope(float t, float length, float attack, float fall, float sustain, float release) {
    float e = t < attack ? t / attack : sustain + (1 - sustain) * fall;
    float left = length - t;
    if (left < release) e *= std::max(0.0f, left / release);
    return e;
}

// Walks the buffer from a frame on, wrapping in a loop and dropping what falls outside otherwise.
class Cursor {
public:
    // The remainder is taken twice because % keeps the sign in C++: with 100 frames, a start at -3
    // gives index 97. The size must not be zero, which Make checks before it builds a sound.
    Cursor(std::size_t size, std::int64_t first) : n(std::int64_t(size)), frame(first), index(((first % n) + n) % n) {}

    void Add(std::vector<float>& buffer, bool wraps, float value) {
        // `frame` is the unwrapped position and decides whether the sample belongs in a buffer
        // that does not loop; `index` is the wrapped one. Both move on even when the value is
        // dropped, so a sound starting before frame 0 enters at the right moment.
        if (wraps || (frame >= 0 && frame < n)) buffer[std::size_t(index)] += value;
        ++frame;
        if (++index == n) index = 0;
    }

private:
    std::int64_t n;
    std::int64_t frame;
    std::int64_t index;
};

// The samples of one sound from `first` on, `count` of them, in stretches of any length.
class Sound : public Synth::Part {
public:
    Sound(std::size_t size, std::int64_t first, std::int64_t samples) : out(size, first), count(samples) {}

    // One output sample costs one unit of budget, however many partials it has. What the sound
    // does not need stays in `budget` for the next job.
    bool Run(std::vector<float>& buffer, bool wraps, std::int64_t& budget) override {
        std::int64_t end = i + std::min(budget, count - i);
        budget -= end - i;
        Write(buffer, wraps, end);
        return i == count;
    }

protected:
    // Writes samples i to `end`, leaving i at `end`.
    virtual void Write(std::vector<float>& buffer, bool wraps, std::int64_t end) = 0;

    // `out` and `i` advance together, once a sample; a Write that skipped either would shift the
    // rest of the sound.
    Cursor out;
    std::int64_t count;
    std::int64_t i = 0;
};

class ToneSound : public Sound {
public:
    ToneSound(std::size_t size, const Synth::Tone& t)
        : Sound(size, std::int64_t(std::lround(t.start * RATE)), std::int64_t(t.length * RATE)), tone(t) {
        f0 = tone.freq;
        // With no end pitch f1 equals f0, the logarithm below is 0 and the glide factor is exactly
        // 1. Make turns away frequencies of 0 or less, which would break that logarithm.
        f1 = tone.freqEnd > 0 ? tone.freqEnd : tone.freq;
        // Per-sample factors instead of exp() per sample: the glide and the decay are both geometric.
        glideStep = std::exp(std::log(f1 / f0) / double(count));
        // After `decay` seconds of these factors the fall has dropped to 1/e, about 0.37.
        fallStep = std::exp(-1.0 / (double(tone.decay) * RATE));
        ratios.resize(tone.partials.size());
        // This is the partial's number raised to the power `stretch`: at 1.01 the second partial
        // lies at about 2.014 times the pitch, while at 1 the ratios stay whole.
        for (std::size_t p = 0; p < ratios.size(); ++p) ratios[p] = double(p + 1) * std::pow(double(p + 1), double(tone.stretch) - 1.0);
        freq = f0;
    }

protected:
    // Changes `fall` on each call once the attack is over, so it must be called exactly once a
    // sample and in order, even for samples the cursor drops.
    float EnvelopeAt(std::int64_t at) {
        float t = float(double(at) / RATE);
        if (t >= tone.attack) fall *= fallStep;
        return tone.amp * Envelope(t, tone.length, tone.attack, float(fall), tone.sustain, tone.release);
    }

    // A copy, not a reference into the queue: the sound may be under way for many calls of Make,
    // and an Add in between can move the queue's storage.
    Synth::Tone tone;
    double f0, f1, glideStep, fallStep;
    std::vector<double> ratios;
    double fall = 1;
    double freq;
};

// A steady pitch: each partial is a phasor turned by a fixed step, no table or sin() per sample.
class SteadyTone : public ToneSound {
public:
    SteadyTone(std::size_t size, const Synth::Tone& t) : ToneSound(size, t) {
        for (std::size_t p = 0; p < ratios.size(); ++p) {
            double pf = f0 * ratios[p];
            // Stops at the first partial that is too high, so the phasor arrays may be shorter
            // than `partials`; their size is the number that sounds.
            if (pf >= NYQUIST_GUARD) break;
            // Each phasor starts at angle 0, where its imaginary part, the sine that is heard, is
            // 0.
            re.push_back(1);
            im.push_back(0);
            stepRe.push_back(std::cos(TWO_PI * pf / RATE));
            stepIm.push_back(std::sin(TWO_PI * pf / RATE));
            amps.push_back(tone.partials[p]);
        }
    }

private:
    void Write(std::vector<float>& buffer, bool wraps, std::int64_t end) override {
        // The default also takes a tone with no partial under the guard, which adds zeros but
        // still uses its budget, and tones with more than seven.
        switch (re.size()) {
            case 1: return Held<1>(buffer, wraps, end);
            case 2: return Held<2>(buffer, wraps, end);
            case 3: return Held<3>(buffer, wraps, end);
            case 4: return Held<4>(buffer, wraps, end);
            case 5: return Held<5>(buffer, wraps, end);
            case 6: return Held<6>(buffer, wraps, end);
            case 7: return Held<7>(buffer, wraps, end);
            default: return Turn(re, im, stepRe, stepIm, amps, buffer, wraps, end);
        }
    }

    // A few partials are the common case and most of the music's time: their phasors are held in
    // registers for the stretch, with the same sums in the same order.
    template <std::size_t N>
    void Held(std::vector<float>& buffer, bool wraps, std::int64_t end) {
        std::array<double, N> r, m, sr, sm, a;
        for (std::size_t p = 0; p < N; ++p) {
            r[p] = re[p];
            m[p] = im[p];
            sr[p] = stepRe[p];
            sm[p] = stepIm[p];
            a[p] = amps[p];
        }
        Turn(r, m, sr, sm, a, buffer, wraps, end);
        // Only the turned phasors are written back, for the next stretch to go on from; steps and
        // amplitudes do not change.
        for (std::size_t p = 0; p < N; ++p) {
            re[p] = r[p];
            im[p] = m[p];
        }
    }

    template <class Values>
    void Turn(Values& r, Values& m, const Values& sr, const Values& sm, const Values& a, std::vector<float>& buffer, bool wraps,
              std::int64_t end) {
        for (; i < end; ++i) {
            double sample = 0;
            for (std::size_t p = 0; p < r.size(); ++p) {
                sample += a[p] * m[p];
                // Kept aside because the next line still needs the old real part.
                double turned = r[p] * sr[p] - m[p] * sm[p];
                m[p] = r[p] * sm[p] + m[p] * sr[p];
                r[p] = turned;
            }
            // Rounding slowly changes a phasor's length; pull it back now and then.
            if ((i & 4095) == 4095)
                for (std::size_t p = 0; p < r.size(); ++p) {
                    // `i` counts from the start of the sound, not of the stretch, so this
                    // correction falls on the same samples however the work is divided.
                    double k = 1 / std::sqrt(r[p] * r[p] + m[p] * m[p]);
                    r[p] *= k;
                    m[p] *= k;
                }
            out.Add(buffer, wraps, float(sample) * EnvelopeAt(i));
        }
    }

    std::vector<double> re, im, stepRe, stepIm, amps;
};

// A glide or vibrato. Whole-number harmonics come from the fundamental alone:
// sin(kx) = 2cos(x)sin((k-1)x) - sin((k-2)x). Stretched (bell) partials each keep their own phase.
class MovingTone : public ToneSound {
public:
    MovingTone(std::size_t size, const Synth::Tone& t)
        : ToneSound(size, t), harmonic(t.stretch == 1), phases(t.partials.size(), 0.0) {}

private:
    void Write(std::vector<float>& buffer, bool wraps, std::int64_t end) override {
        const auto& table = SineTable();
        // `freq` carries the glide from one stretch to the next. Vibrato bends only the copy `f`,
        // so it never builds up in the glide.
        for (; i < end; ++i, freq *= glideStep) {
            double f = freq;
            if (tone.vibratoDepth > 0) {
                float t = float(double(i) / RATE);
                // The depth is in semitones, hence the power of two: 0.35 swings the pitch about
                // 2% each way. The last factor eases the vibrato in over the first 0.15 s.
                f *= std::exp2(tone.vibratoDepth / 12.0 * TableSine(table, tone.vibratoRate * t) * std::min(1.0f, t / 0.15f));
            }
            float sample = 0;
            if (harmonic) {
                phase += f / RATE;
                if (phase >= 1) phase -= 1;
                float s1 = TableSine(table, phase);
                // A cosine is the sine a quarter turn ahead; the shift is folded back to stay
                // within one turn, so phase 0.8 reads the table at 0.05.
                float twoCos = 2 * TableSine(table, phase < 0.75 ? phase + 0.25 : phase - 0.75);
                float prev = 0, cur = s1;
                // Worked out for each sample, since the pitch moves: at 2600 Hz six partials fit
                // under the guard, and a rising glide loses its upper ones on the way.
                auto audible = std::size_t(NYQUIST_GUARD / f);
                std::size_t n = std::min(tone.partials.size(), audible);
                // The recurrence starts from sin(0) = 0 and sin(x). It must step through partials
                // of amplitude 0 too, because the later ones are built from them.
                for (std::size_t p = 0; p < n; ++p) {
                    sample += tone.partials[p] * cur;
                    float nextValue = twoCos * cur - prev;
                    prev = cur;
                    cur = nextValue;
                }
            } else {
                for (std::size_t p = 0; p < ratios.size(); ++p) {
                    double pf = f * ratios[p];
                    if (pf >= NYQUIST_GUARD) break;
                    phases[p] += pf / RATE;
                    if (phases[p] >= 1) phases[p] -= 1;
                    sample += tone.partials[p] * TableSine(table, phases[p]);
                }
            }
            out.Add(buffer, wraps, sample * EnvelopeAt(i));
        }
    }

    bool harmonic;
    std::vector<double> phases;
    double phase = 0;
};

class NoiseSound : public Sound {
public:
    NoiseSound(std::size_t size, const Synth::Noise& n)
        : Sound(size, std::int64_t(std::lround(n.start * RATE)), std::int64_t(n.length * RATE)), noise(n) {
        hpCoef = noise.lowCut > 0 ? float(std::exp(-TWO_PI * noise.lowCut / RATE)) : 0;
        // Copying `highCut` when there is no end value makes the exact comparison below reliable;
        // without a sweep the costly exp() is done just once, here.
        cutEnd = noise.highCutEnd > 0 ? noise.highCutEnd : noise.highCut;
        sweeps = cutEnd != noise.highCut;
        lpCoef = 1 - float(std::exp(-TWO_PI * noise.highCut / RATE));
        fallStep = std::exp(-1.0 / (double(noise.decay) * RATE));
        // Each burst takes its own stretch of the fixed noise, so two hits never sound identical.
        std::int64_t first = std::lround(noise.start * RATE);
        // The seed depends only on start and length, so the same score gives the same noise in
        // every run.
        seed = std::uint32_t(first * 7919 + count);
    }

private:
    void Write(std::vector<float>& buffer, bool wraps, std::int64_t end) override {
        for (; i < end; ++i) {
            float t = float(double(i) / RATE);
            if (t >= noise.attack) fall *= fallStep;
            if (sweeps) {
                // The sweep is linear in Hz, unlike a tone's glide: from 400 to 3000 it passes
                // 1700 halfway.
                float cut = noise.highCut + (cutEnd - noise.highCut) * float(i) / float(count);
                lpCoef = 1 - float(std::exp(-TWO_PI * cut / RATE));
            }
            // Two one-pole stages: 12 dB an octave, so a rumble keeps no hiss on top.
            lowState += lpCoef * (Synth::NoiseAt(seed + std::uint32_t(i)) - lowState);
            lowState2 += lpCoef * (lowState - lowState2);
            float y = lowState2;
            if (noise.lowCut > 0) {
                // `highState` follows the part below `lowCut`; taking it away leaves what is
                // above.
                highState = hpCoef * highState + (1 - hpCoef) * y;
                y -= highState;
            }
            out.Add(buffer, wraps, y * noise.amp * Envelope(t, noise.length, noise.attack, float(fall), 0, noise.release));
        }
    }

    Synth::Noise noise;
    float lowState = 0, lowState2 = 0, highState = 0;
    float hpCoef, cutEnd, lpCoef;
    bool sweeps;
    double fallStep;
    double fall = 1;
    std::uint32_t seed;
};

// Scales the buffer to a peak: one pass to find the loudest sample, one to scale.
class Levelling : public Synth::Part {
public:
    explicit Levelling(float to) : peak(to) {}

    bool Run(std::vector<float>& buffer, bool, std::int64_t& budget) override {
        const auto size = std::int64_t(buffer.size());
        if (!scaling) {
            std::int64_t end = at + std::min(budget, size - at);
            budget -= end - at;
            for (; at < end; ++at) loudest = std::max(loudest, std::abs(buffer[std::size_t(at)]));
            if (at < size) return false;
            // A silent buffer is finished here, which avoids dividing by zero for the factor.
            if (loudest <= 0) return true;
            scaling = true;
            // The factor can raise as well as lower: for a peak of 0.7, a loudest sample of 1.4
            // gives 0.5 and one of 0.35 gives 2.
            k = peak / loudest;
            at = 0;
        }
        std::int64_t end = at + std::min(budget, size - at);
        budget -= end - at;
        for (; at < end; ++at) buffer[std::size_t(at)] *= k;
        return at == size;
    }

private:
    float peak;
    float loudest = 0;
    float k = 1;
    bool scaling = false;
    std::int64_t at = 0;
};
}


Synth::Synth(std::size_t size, bool looping) : frames(size), wraps(looping) {}
// The moves and the destructor are defined here, where Part is a complete type, as its unique_ptr
// needs.
Synth::Synth(Synth&&) noexcept = default;
Synth& Synth::operator=(Synth&&) noexcept = default;
Synth::~Synth() = default;

void Synth::Add(const Tone& tone) { queue.emplace_back(tone); }
void Synth::Add(const Noise& noise) { queue.emplace_back(noise); }
void Synth::Normalize(float peak) { queue.emplace_back(Level{peak}); }

// All three must hold: the silence is laid, no part is half done and no job waits.
bool Synth::done() const { return buffer.size() == frames && !part && next == queue.size(); }

bool Synth::Make(std::size_t samples) {
    constexpr auto MOST = std::numeric_limits<std::int64_t>::max();
    // The budget is signed, so the largest size_t, which Take passes, is clamped rather than
    // turning negative.
    std::int64_t budget = std::uint64_t(samples) > std::uint64_t(MOST) ? MOST : std::int64_t(samples);
    // The silence the sounds are added to is laid a stretch at a time too: at its size it is no
    // small cost in a page.
    if (buffer.size() < frames) {
        // Reserving the full length once keeps the later resizes from moving the samples already
        // laid.
        if (buffer.capacity() < frames) buffer.reserve(frames);
        std::size_t more = std::min(frames - buffer.size(), std::size_t(budget));
        buffer.resize(buffer.size() + more);
        budget -= std::int64_t(more);
        if (buffer.size() < frames) return false;
    }
    while (budget > 0) {
        if (!part) {
            if (next == queue.size()) break;
            // The job counts as taken at once, so one skipped by `continue` below is not met
            // again.
            const auto& job = queue[next++];
            if (const auto* tone = std::get_if<Tone>(&job)) {
                if (frames == 0 || tone->length <= 0 || tone->freq <= 0) continue;
                bool glides = tone->freqEnd > 0 && tone->freqEnd != tone->freq;
                if (glides || tone->vibratoDepth > 0) part = std::make_unique<MovingTone>(frames, *tone);
                else part = std::make_unique<SteadyTone>(frames, *tone);
            } else if (const auto* noise = std::get_if<Noise>(&job)) {
                if (frames == 0 || noise->length <= 0) continue;
                part = std::make_unique<NoiseSound>(frames, *noise);
            } else {
                part = std::make_unique<Levelling>(std::get<Level>(job).peak);
            }
        }
        // A finished part leaves its unused budget to the next job in the same call; an unfinished
        // one stays for the next call.
        if (part->Run(buffer, wraps, budget)) part.reset();
    }
    return done();
}

std::vector<float> Synth::Take() {
    while (!Make(std::numeric_limits<std::size_t>::max())) {
    }
    queue.clear();
    next = 0;
    // A member is not moved on return by itself, so the move is explicit; it leaves the synth
    // empty, and its queue was cleared to match.
    return std::move(buffer);
}

// Note 69 is 440 Hz and 12 notes double the pitch, so 81 gives 880; fractions of a note work too.
float Synth::MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Scrambles the index itself and keeps no state, so samples can be made in any order. The last
// line maps the 32-bit range onto -1 to 1.
float Synth::NoiseAt(std::uint32_t index) {
    std::uint32_t x = index * 0x9E3779B9u + 0x7F4A7C15u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return float(x) / 2147483647.5f - 1.0f;
}

float Synth::Sine(double phase) { return TableSine(SineTable(), phase); }
