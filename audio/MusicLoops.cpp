/*
 * Writes the two music loops as lists of synthesized sounds. MenuScore and GameScore walk through
 * their bars, and a Score turns bar and beat positions into seconds and queues tones and noises in
 * a Synth. Finish then sets the peak level and moves the Synth out to the caller, who makes the
 * samples in pieces or, through Menu and Game, all at once.
 */
#include "audio/MusicLoops.h"

#include <utility>

// The frame counts in the header use integer division, so a remainder would make the loop shorter
// than its bars. At 90 a beat is 29400 samples, at 120 it is 22050, and both loops come to 1411200
// samples, or 32 seconds.
static_assert(44100 * 60 % MusicLoops::MENU_BPM == 0 && 44100 * 60 % MusicLoops::GAME_BPM == 0,
              "a beat must be a whole number of samples");

namespace {
constexpr float MUSIC_PEAK = 0.45f;  // music sits under the effects

struct Note {
    float beat;  // from the start of the bar
    float midi;
    float beats;
};

// Notes run from low to high with the root first; the bass lines rely on notes[0] being the root.
struct Chord {
    float notes[3];
};

float Hz(float midi) { return Synth::MidiToHz(midi); }
}

std::vector<float> MusicLoops::Menu() { return MenuScore().Take(); }
std::vector<float> MusicLoops::Game() { return GameScore().Take(); }

namespace {

// The composition: every sound of the loop, written down in order before any is made.
class Score {
public:
    // The beat is held in seconds: 0.5 at a tempo of 120.
    Score(int bpm, std::size_t frames) : synth(frames, true), beat(60.0f / float(bpm)) {}

    // Bars count from 0 and have four beats. At 120, bar 2 and beat 1.5 give (8 + 1.5) * 0.5 =
    // 4.75 seconds.
    float Time(int bar, float beatInBar) const { return (float(bar) * 4 + beatInBar) * beat; }
    float Beats(float n) const { return n * beat; }

    // Queues six tones, two for each chord note. The second of a pair is 0.4% higher, 441.76
    // against 440 Hz for instance, so the two drift slowly in and out of step. The amplitude
    // applies to each tone, not to the chord.
    void Pad(int bar, const Chord& c, float amp) {
        for (float n : c.notes)
            for (float detune : {1.0f, 1.004f}) {
                Synth::Tone t;
                t.start = Time(bar, 0);
                t.freq = Hz(n) * detune;
                t.length = Beats(4) + 0.5f;  // rings into the next chord; the loop wraps the last one
                t.amp = amp;
                t.attack = 0.35f;
                t.decay = 1.5f;
                t.sustain = 0.7f;
                t.release = 0.6f;
                t.partials = {1, 0.22f, 0.08f};
                Add(t);
            }
    }

    // Start and length are in seconds here and in the other instruments, so callers convert with
    // Time and Beats first.
    void Bass(float at, float midi, float length, float amp) {
        Synth::Tone t;
        t.start = at;
        t.freq = Hz(midi);
        t.length = length;
        t.amp = amp;
        t.attack = 0.006f;
        t.decay = 0.18f;
        t.sustain = 0.35f;
        t.release = 0.06f;
        t.partials = {1, 0.55f, 0.25f, 0.1f};
        Add(t);
    }

    void Pluck(float at, float midi, float length, float amp) {
        Synth::Tone t;
        t.start = at;
        t.freq = Hz(midi);
        t.length = length;
        t.amp = amp;
        t.attack = 0.003f;
        // The decay follows the length, so short plucks die away faster: 0.3 seconds for a length
        // of 1, 0.12 for 0.4.
        t.decay = length * 0.3f;
        t.release = 0.04f;
        t.partials = {1, 0.3f, 0.12f, 0.05f};
        t.stretch = 1.005f;
        Add(t);
    }

    void Lead(float at, float midi, float length, float amp, bool hollow) {
        Synth::Tone t;
        t.start = at;
        t.freq = Hz(midi);
        t.length = length;
        t.amp = amp;
        t.attack = 0.02f;
        t.decay = 0.4f;
        t.sustain = 0.65f;
        t.release = 0.08f;
        t.vibratoDepth = 0.12f;
        t.vibratoRate = 5.2f;
        // The hollow sound comes from strong odd partials (1, 0.3, 0.12) beside weak even ones,
        // much as in a clarinet.
        t.partials = hollow ? std::vector<float>{1, 0.05f, 0.3f, 0.02f, 0.12f} : std::vector<float>{1, 0.12f, 0.04f};
        Add(t);
    }

    void Kick(float at, float amp) {
        Synth::Tone t;
        t.start = at;
        t.freq = 150;
        // The fall in pitch from 150 to 42 is what makes the tone a thump.
        t.freqEnd = 42;
        t.length = 0.26f;
        t.amp = amp;
        t.attack = 0.002f;
        t.decay = 0.09f;
        t.release = 0.05f;
        Add(t);
    }

    void Hat(float at, float amp) {
        Synth::Noise n;
        n.start = at;
        n.length = 0.05f;
        n.amp = amp;
        n.attack = 0.001f;
        n.decay = 0.014f;
        n.release = 0.01f;
        n.lowCut = 7000;
        Add(n);
    }

    void Snare(float at, float amp) {
        Synth::Noise n;
        n.start = at;
        n.length = 0.16f;
        n.amp = amp;
        n.decay = 0.05f;
        n.release = 0.03f;
        n.lowCut = 900;
        n.highCut = 6000;
        Add(n);
        // A short falling tone under the noise gives the drum its body, at 60% of the noise's
        // amplitude: 0.132 for 0.22.
        Synth::Tone body;
        body.start = at;
        body.freq = 210;
        body.freqEnd = 160;
        body.length = 0.1f;
        body.amp = amp * 0.6f;
        body.attack = 0.001f;
        body.decay = 0.03f;
        body.release = 0.03f;
        Add(body);
    }

    // Notes are cut to 95% of their written length to set them apart: one beat at 120 becomes
    // 0.475 seconds. The transposition is in semitones.
    void Melody(int bar, const std::vector<Note>& notes, float transpose, float amp, bool hollow) {
        for (const Note& n : notes) Lead(Time(bar, n.beat), n.midi + transpose, Beats(n.beats) * 0.95f, amp, hollow);
    }

    // Call it last: the synth is moved out, so the score has nothing left to add to.
    Synth Finish() {
        synth.Normalize(MUSIC_PEAK);
        return std::move(synth);
    }

private:
    template <class S>
    void Add(const S& sound) {
        synth.Add(sound);
    }

    Synth synth;
    float beat;
};

// Melodies as (beat in bar, note, beats), one list a bar.
using Phrase = std::vector<std::vector<Note>>;
}

Synth MusicLoops::MenuScore() {
    // The chord table and the melody hold one entry for each of the 12 bars. A larger MENU_BARS
    // needs both extended, or the extra chords are zeros and the melody is read past its end.
    const Chord C{{60, 64, 67}}, Am{{57, 60, 64}}, F{{53, 57, 60}}, G{{55, 59, 62}}, Em{{52, 55, 59}};
    const Chord chords[MENU_BARS] = {C, Am, F, G, C, Em, F, G, Am, F, C, G};
    const Phrase melody = {
        {{0, 76, 1.5f}, {1.5f, 74, 0.5f}, {2, 72, 1}, {3, 67, 1}},
        {{0, 69, 1.5f}, {1.5f, 72, 0.5f}, {2, 76, 2}},
        {{0, 77, 1}, {1, 76, 1}, {2, 74, 1}, {3, 72, 1}},
        {{0, 74, 3}, {3, 71, 1}},
        {{0, 79, 1.5f}, {1.5f, 76, 0.5f}, {2, 72, 1}, {3, 76, 1}},
        {{0, 79, 1}, {1, 76, 1}, {2, 71, 2}},
        {{0, 81, 1}, {1, 79, 1}, {2, 77, 1}, {3, 76, 1}},
        {{0, 74, 2}, {2, 79, 2}},
        {{0, 76, 1}, {1, 72, 1}, {2, 69, 2}},
        {{0, 77, 1}, {1, 81, 1}, {2, 79, 1}, {3, 77, 1}},
        {{0, 76, 1.5f}, {1.5f, 79, 0.5f}, {2, 84, 2}},
        {{0, 83, 1}, {1, 81, 1}, {2, 79, 1}, {3, 74, 1}},
    };
    Score score(MENU_BPM, MENU_FRAMES);
    const int arpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < MENU_BARS; ++bar) {
        const Chord& c = chords[bar];
        score.Pad(bar, c, 0.07f);
        score.Bass(score.Time(bar, 0), c.notes[0] - 24, score.Beats(1.8f), 0.3f);
        // The second bass note is an octave below the root in even bars and five semitones lower
        // still in odd ones, which lands on the chord's fifth. Bar 0 (C, 60) plays 36 then 48; bar
        // 1 (Am, 57) plays 33 then 40.
        score.Bass(score.Time(bar, 2), c.notes[0] - 12 - (bar % 2 ? 5 : 0), score.Beats(1.8f), 0.22f);
        // Eight half-beat steps go up and down the chord an octave higher, 72, 76, 79, 76 for C.
        // Steps on the beat are louder, and each lasts 1.5 beats, so up to three overlap.
        for (int e = 0; e < 8; ++e)
            score.Pluck(score.Time(bar, 0.5f * float(e)), c.notes[arpeggio[e]] + 12, score.Beats(1.5f), e % 2 ? 0.06f : 0.09f);
        score.Melody(bar, melody[std::size_t(bar)], 0, 0.2f, false);
    }
    return score.Finish();
}

Synth MusicLoops::GameScore() {
    const Chord Am{{57, 60, 64}}, F{{53, 57, 60}}, C{{60, 64, 67}}, G{{55, 59, 62}};
    // The chords and both phrases are four bars long and are all indexed by bar % 4, which keeps
    // melody and harmony together.
    const Chord chords[4] = {Am, F, C, G};
    const Phrase first = {
        {{0, 69, 0.5f}, {0.5f, 72, 0.5f}, {1, 76, 1}, {2, 74, 0.5f}, {2.5f, 72, 0.5f}, {3, 71, 1}},
        {{0, 72, 1}, {1, 69, 0.5f}, {1.5f, 72, 0.5f}, {2, 77, 1}, {3, 76, 1}},
        {{0, 76, 0.5f}, {0.5f, 79, 0.5f}, {1, 76, 1}, {2, 74, 0.5f}, {2.5f, 72, 0.5f}, {3, 74, 1}},
        {{0, 71, 1}, {1, 74, 1}, {2, 79, 1.5f}, {3.5f, 74, 0.5f}},
    };
    const Phrase second = {
        {{0, 76, 1}, {1, 81, 1}, {2, 79, 0.5f}, {2.5f, 76, 0.5f}, {3, 74, 1}},
        {{0, 72, 1}, {1, 77, 1}, {2, 76, 0.5f}, {2.5f, 72, 0.5f}, {3, 69, 1}},
        {{0, 67, 0.5f}, {0.5f, 72, 0.5f}, {1, 76, 1}, {2, 79, 1}, {3, 76, 1}},
        {{0, 74, 2}, {2, 71, 1}, {3, 67, 1}},
    };
    Score score(GAME_BPM, GAME_FRAMES);
    // Semitones above the root two octaves down, where 12 is the octave and 7 the fifth. Am gives
    // 33, 33, 45, 33, 33, 45, 33, 40.
    const int bassLine[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    const int arpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < GAME_BARS; ++bar) {
        const Chord& c = chords[bar % 4];
        for (int b = 0; b < 4; ++b) {
            score.Kick(score.Time(bar, float(b)), 0.45f);
            score.Hat(score.Time(bar, float(b) + 0.5f), 0.14f);
            // Beats count from 0, so the snare falls on the second and fourth, from bar 4 on.
            if (bar >= 4 && b % 2 == 1) score.Snare(score.Time(bar, float(b)), 0.22f);
        }
        for (int e = 0; e < 8; ++e) {
            score.Bass(score.Time(bar, 0.5f * float(e)), c.notes[0] - 24 + float(bassLine[e]), score.Beats(0.45f), 0.26f);
            score.Pluck(score.Time(bar, 0.5f * float(e)), c.notes[arpeggio[e]] + 12, score.Beats(0.8f), 0.07f);
        }
        // The layers build up: drums, bass and plucks alone for four bars, the melody from bar 4,
        // the pad from bar 8.
        if (bar >= 8) score.Pad(bar, c, 0.045f);
        if (bar >= 4) {
            // Bars 8 to 11 take the second phrase; bars 4 to 7 and 12 to 15 take the first.
            const Phrase& phrase = bar >= 8 && bar < 12 ? second : first;
            score.Melody(bar, phrase[std::size_t(bar % 4)], 0, 0.16f, true);
        }
    }
    return score.Finish();
}
