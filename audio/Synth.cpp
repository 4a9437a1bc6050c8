#include "audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace {
constexpr double TWO_PI = 6.283185307179586;
constexpr int SINE_TABLE = 4096;
constexpr float NYQUIST_GUARD = 18000;  // partials above this are dropped, not aliased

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
}

Synth::Synth(std::size_t frames, bool looping) : buffer(frames, 0.0f), wraps(looping) {}

float Synth::MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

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

Synth::Cursor::Cursor(Synth& s, std::int64_t first) : synth(s), frame(first) {
    auto n = std::int64_t(s.buffer.size());
    index = ((first % n) + n) % n;
}

void Synth::Cursor::Add(float value) {
    auto n = std::int64_t(synth.buffer.size());
    if (synth.wraps || (frame >= 0 && frame < n)) synth.buffer[std::size_t(index)] += value;
    ++frame;
    if (++index == n) index = 0;
}

float Synth::Envelope(float t, float length, float attack, float fall, float sustain, float release) {
    float e = t < attack ? t / attack : sustain + (1 - sustain) * fall;
    float left = length - t;
    if (left < release) e *= std::max(0.0f, left / release);
    return e;
}

void Synth::Add(const Tone& tone) {
    if (buffer.empty() || tone.length <= 0 || tone.freq <= 0) return;
    const double rate = AudioClip::SAMPLE_RATE;
    auto first = std::int64_t(std::lround(tone.start * rate));
    auto count = std::int64_t(tone.length * rate);
    double f0 = tone.freq;
    double f1 = tone.freqEnd > 0 ? tone.freqEnd : tone.freq;
    // Per-sample factors instead of exp() per sample: the glide and the decay are both geometric.
    double glideStep = std::exp(std::log(f1 / f0) / double(count));
    double fallStep = std::exp(-1.0 / (double(tone.decay) * rate));
    std::vector<double> ratios(tone.partials.size());
    for (std::size_t p = 0; p < ratios.size(); ++p) ratios[p] = double(p + 1) * std::pow(double(p + 1), double(tone.stretch) - 1.0);
    Cursor out(*this, first);
    double fall = 1;
    auto envelope = [&](std::int64_t i) {
        float t = float(double(i) / rate);
        if (t >= tone.attack) fall *= fallStep;
        return tone.amp * Envelope(t, tone.length, tone.attack, float(fall), tone.sustain, tone.release);
    };

    if (f0 == f1 && tone.vibratoDepth <= 0) {
        // A steady pitch: each partial is a phasor turned by a fixed step, no table or sin() per sample.
        std::vector<double> re, im, stepRe, stepIm, amps;
        for (std::size_t p = 0; p < ratios.size(); ++p) {
            double pf = f0 * ratios[p];
            if (pf >= NYQUIST_GUARD) break;
            re.push_back(1);
            im.push_back(0);
            stepRe.push_back(std::cos(TWO_PI * pf / rate));
            stepIm.push_back(std::sin(TWO_PI * pf / rate));
            amps.push_back(tone.partials[p]);
        }
        for (std::int64_t i = 0; i < count; ++i) {
            double sample = 0;
            for (std::size_t p = 0; p < re.size(); ++p) {
                sample += amps[p] * im[p];
                double r = re[p] * stepRe[p] - im[p] * stepIm[p];
                im[p] = re[p] * stepIm[p] + im[p] * stepRe[p];
                re[p] = r;
            }
            // Rounding slowly changes a phasor's length; pull it back now and then.
            if ((i & 4095) == 4095)
                for (std::size_t p = 0; p < re.size(); ++p) {
                    double k = 1 / std::sqrt(re[p] * re[p] + im[p] * im[p]);
                    re[p] *= k;
                    im[p] *= k;
                }
            out.Add(float(sample) * envelope(i));
        }
        return;
    }

    // Whole-number harmonics come from the fundamental alone: sin(kx) = 2cos(x)sin((k-1)x) - sin((k-2)x).
    // Stretched (bell) partials each keep their own phase.
    bool harmonic = tone.stretch == 1;
    std::vector<double> phases(tone.partials.size(), 0.0);
    const auto& table = SineTable();
    double phase = 0;
    double freq = f0;
    for (std::int64_t i = 0; i < count; ++i, freq *= glideStep) {
        double f = freq;
        if (tone.vibratoDepth > 0) {
            float t = float(double(i) / rate);
            f *= std::exp2(tone.vibratoDepth / 12.0 * TableSine(table, tone.vibratoRate * t) * std::min(1.0f, t / 0.15f));
        }
        float sample = 0;
        if (harmonic) {
            phase += f / rate;
            if (phase >= 1) phase -= 1;
            float s1 = TableSine(table, phase);
            float twoCos = 2 * TableSine(table, phase < 0.75 ? phase + 0.25 : phase - 0.75);
            float prev = 0, cur = s1;
            auto audible = std::size_t(NYQUIST_GUARD / f);
            std::size_t n = std::min(tone.partials.size(), audible);
            for (std::size_t p = 0; p < n; ++p) {
                sample += tone.partials[p] * cur;
                float next = twoCos * cur - prev;
                prev = cur;
                cur = next;
            }
        } else {
            for (std::size_t p = 0; p < ratios.size(); ++p) {
                double pf = f * ratios[p];
                if (pf >= NYQUIST_GUARD) break;
                phases[p] += pf / rate;
                if (phases[p] >= 1) phases[p] -= 1;
                sample += tone.partials[p] * TableSine(table, phases[p]);
            }
        }
        out.Add(sample * envelope(i));
    }
}

void Synth::Add(const Noise& noise) {
    if (buffer.empty() || noise.length <= 0) return;
    const double rate = AudioClip::SAMPLE_RATE;
    auto first = std::int64_t(std::lround(noise.start * rate));
    auto count = std::int64_t(noise.length * rate);
    float lowState = 0, lowState2 = 0, highState = 0;
    float hpCoef = noise.lowCut > 0 ? float(std::exp(-TWO_PI * noise.lowCut / rate)) : 0;
    float cutEnd = noise.highCutEnd > 0 ? noise.highCutEnd : noise.highCut;
    bool sweeps = cutEnd != noise.highCut;
    float lpCoef = 1 - float(std::exp(-TWO_PI * noise.highCut / rate));
    double fallStep = std::exp(-1.0 / (double(noise.decay) * rate));
    double fall = 1;
    Cursor out(*this, first);
    // Each burst takes its own stretch of the fixed noise, so two hits never sound identical.
    auto seed = std::uint32_t(first * 7919 + count);
    for (std::int64_t i = 0; i < count; ++i) {
        float t = float(i / rate);
        if (t >= noise.attack) fall *= fallStep;
        if (sweeps) {
            float cut = noise.highCut + (cutEnd - noise.highCut) * float(i) / float(count);
            lpCoef = 1 - float(std::exp(-TWO_PI * cut / rate));
        }
        // Two one-pole stages: 12 dB an octave, so a rumble keeps no hiss on top.
        lowState += lpCoef * (NoiseAt(seed + std::uint32_t(i)) - lowState);
        lowState2 += lpCoef * (lowState - lowState2);
        float y = lowState2;
        if (noise.lowCut > 0) {
            highState = hpCoef * highState + (1 - hpCoef) * y;
            y -= highState;
        }
        out.Add(y * noise.amp * Envelope(t, noise.length, noise.attack, float(fall), 0, noise.release));
    }
}

void Synth::Normalize(float peak) {
    float loudest = 0;
    for (float s : buffer) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0) return;
    float k = peak / loudest;
    for (float& s : buffer) s *= k;
}
