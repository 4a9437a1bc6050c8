#include "audio/SoundEffects.h"

#include "engine/audio/AudioClip.h"

namespace {
constexpr float EFFECT_PEAK = 0.7f;  // leaves headroom for a few effects over the music

float Hz(float midi) { return Synth::MidiToHz(midi); }

// A soft bell: quick attack, ringing fall, slightly stretched partials.
Synth::Tone Bell(float start, float midi, float length, float amp) {
    Synth::Tone t;
    t.start = start;
    t.freq = Hz(midi);
    t.length = length;
    t.amp = amp;
    t.attack = 0.003f;
    t.decay = length * 0.35f;
    t.release = 0.03f;
    t.partials = {1, 0.35f, 0.18f, 0.08f};
    t.stretch = 1.01f;
    return t;
}

// A brassy note for the fanfares.
Synth::Tone Brass(float start, float midi, float length, float amp) {
    Synth::Tone t;
    t.start = start;
    t.freq = Hz(midi);
    t.length = length;
    t.amp = amp;
    t.attack = 0.02f;
    t.decay = 0.25f;
    t.sustain = 0.6f;
    t.release = 0.08f;
    t.partials = {1, 0.6f, 0.45f, 0.3f, 0.2f, 0.12f, 0.06f};
    return t;
}
}

std::size_t SoundEffects::Effect::frames() const { return std::size_t(seconds * AudioClip::SAMPLE_RATE); }

Synth SoundEffects::Effect::Score() const {
    Synth s(frames(), false);
    draw(s);
    s.Normalize(EFFECT_PEAK);
    return s;
}

std::vector<float> SoundEffects::Effect::Make() const { return Score().Take(); }

const std::vector<SoundEffects::Effect>& SoundEffects::All() {
    static const std::vector<Effect> effects = {
        {"sfxButton", 0.07f, Button},
        {"sfxBomb", 0.8f, Bomb},
        {"sfxBlast", 0.2f, Blast},
        {"sfxBlitz", 0.42f, Blitz},
        {"sfxConnect", 0.12f, Connect},
        {"sfxEggCollect", 0.5f, EggCollect},
        {"sfxIce", 0.36f, Ice},
        {"sfxReadyGo", 1.1f, ReadyGo},
        {"sfxNoMoreMove", 0.75f, NoMoreMove},
        {"sfxPass", 1.0f, Pass},
        {"sfxVictory", 1.8f, Victory},
        {"sfxFailed", 1.8f, Failed},
    };
    return effects;
}

// A rising drop of water; it repeats fast while a chain is drawn, so it stays short and light.
void SoundEffects::Connect(Synth& s) {
    Synth::Tone t;
    t.freq = 620;
    t.freqEnd = 1040;
    t.length = 0.11f;
    t.amp = 0.6f;
    t.attack = 0.003f;
    t.decay = 0.05f;
    t.release = 0.03f;
    t.partials = {1, 0.25f};
    s.Add(t);
}

// A soft pop: a falling thump with a puff of air.
void SoundEffects::Blast(Synth& s) {
    Synth::Tone thump;
    thump.freq = 340;
    thump.freqEnd = 110;
    thump.length = 0.16f;
    thump.amp = 0.7f;
    thump.attack = 0.002f;
    thump.decay = 0.05f;
    thump.release = 0.04f;
    thump.partials = {1, 0.3f};
    s.Add(thump);
    Synth::Noise puff;
    puff.length = 0.12f;
    puff.amp = 0.5f;
    puff.decay = 0.03f;
    puff.highCut = 3500;
    puff.highCutEnd = 800;
    s.Add(puff);
}

// A deep boom: a sinking sine under a rumble, with a crack on top.
void SoundEffects::Bomb(Synth& s) {
    Synth::Tone boom;
    boom.freq = 130;
    boom.freqEnd = 36;
    boom.length = 0.75f;
    boom.amp = 0.9f;
    boom.attack = 0.003f;
    boom.decay = 0.22f;
    boom.release = 0.2f;
    boom.partials = {1, 0.4f, 0.15f};
    s.Add(boom);
    Synth::Noise rumble;
    rumble.length = 0.7f;
    rumble.amp = 0.9f;
    rumble.decay = 0.2f;
    rumble.highCut = 900;
    rumble.highCutEnd = 150;
    rumble.release = 0.2f;
    s.Add(rumble);
    Synth::Noise crack;
    crack.length = 0.05f;
    crack.amp = 0.5f;
    crack.decay = 0.012f;
    crack.lowCut = 2000;
    s.Add(crack);
}

// A zap sweeping down the row, with a thin shimmer that lingers.
void SoundEffects::Blitz(Synth& s) {
    Synth::Tone zap;
    zap.freq = 1700;
    zap.freqEnd = 240;
    zap.length = 0.32f;
    zap.amp = 0.5f;
    zap.attack = 0.004f;
    zap.decay = 0.15f;
    zap.release = 0.06f;
    zap.partials = {1, 0.5f, 0.33f, 0.25f, 0.2f};
    s.Add(zap);
    Synth::Tone shimmer;
    shimmer.freq = 2400;
    shimmer.freqEnd = 2600;
    shimmer.length = 0.4f;
    shimmer.amp = 0.15f;
    shimmer.decay = 0.12f;
    shimmer.release = 0.1f;
    shimmer.vibratoDepth = 0.6f;
    shimmer.vibratoRate = 28;
    s.Add(shimmer);
    Synth::Noise swish;
    swish.length = 0.25f;
    swish.amp = 0.2f;
    swish.decay = 0.08f;
    swish.lowCut = 3000;
    s.Add(swish);
}

// Glass: bright inharmonic clinks and a crackle.
void SoundEffects::Ice(Synth& s) {
    const float partials[] = {2093, 3322, 4699, 6271};
    const float amps[] = {0.5f, 0.35f, 0.25f, 0.15f};
    for (int i = 0; i < 4; ++i) {
        Synth::Tone clink;
        clink.start = 0.012f * float(i % 2);
        clink.freq = partials[i];
        clink.length = 0.33f - 0.05f * float(i);
        clink.amp = amps[i];
        clink.attack = 0.001f;
        clink.decay = 0.07f - 0.01f * float(i);
        clink.release = 0.05f;
        s.Add(clink);
    }
    Synth::Noise crackle;
    crackle.length = 0.09f;
    crackle.amp = 0.35f;
    crackle.decay = 0.025f;
    crackle.lowCut = 4000;
    s.Add(crackle);
}

// Three quick rising chimes: something good came home.
void SoundEffects::EggCollect(Synth& s) {
    const float notes[] = {84, 88, 91};  // C6 E6 G6
    for (int i = 0; i < 3; ++i) s.Add(Bell(0.06f * float(i), notes[i], 0.5f - 0.06f * float(i), 0.5f));
}

// Two falling notes over a soft whoosh while the board shuffles.
void SoundEffects::NoMoreMove(Synth& s) {
    const float notes[] = {76, 71};  // E5 B4
    for (int i = 0; i < 2; ++i) {
        Synth::Tone t;
        t.start = 0.16f * float(i);
        t.freq = Hz(notes[i]);
        t.length = 0.3f + 0.25f * float(i);
        t.amp = 0.45f;
        t.attack = 0.01f;
        t.decay = 0.15f;
        t.sustain = 0.3f;
        t.release = 0.1f;
        t.partials = {1, 0, 0.3f, 0, 0.12f};  // odd partials: a hollow, woody tone
        s.Add(t);
    }
    Synth::Noise whoosh;
    whoosh.length = 0.7f;
    whoosh.amp = 0.25f;
    whoosh.attack = 0.25f;
    whoosh.decay = 0.2f;
    whoosh.release = 0.2f;
    whoosh.highCut = 400;
    whoosh.highCutEnd = 3000;
    s.Add(whoosh);
}

// A bright major arpeggio with a sparkle: the level is passed.
void SoundEffects::Pass(Synth& s) {
    const float notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) s.Add(Bell(0.07f * float(i), notes[i], 0.95f - 0.07f * float(i), 0.45f));
    for (int i = 0; i < 4; ++i) s.Add(Bell(0.3f + 0.05f * float(i), 96 + 3 * float(i % 2), 0.3f, 0.12f));
}

// A short fanfare: a triplet pick-up into a held chord.
void SoundEffects::Victory(Synth& s) {
    s.Add(Brass(0.0f, 67, 0.14f, 0.4f));   // G4
    s.Add(Brass(0.14f, 67, 0.14f, 0.4f));  // G4
    s.Add(Brass(0.28f, 67, 0.14f, 0.4f));  // G4
    s.Add(Brass(0.42f, 72, 0.5f, 0.45f));  // C5
    Synth::Tone top = Brass(0.9f, 76, 0.9f, 0.45f);  // E5, held
    top.vibratoDepth = 0.15f;
    s.Add(top);
    s.Add(Brass(0.9f, 72, 0.9f, 0.3f));
    s.Add(Brass(0.9f, 67, 0.9f, 0.25f));
    s.Add(Brass(0.9f, 48, 0.9f, 0.3f));
    for (int i = 0; i < 5; ++i) s.Add(Bell(0.9f + 0.08f * float(i), 88 + 2 * float(i % 3), 0.5f, 0.08f));
}

// Four sinking notes, the last one sagging: a gentle "oh no".
void SoundEffects::Failed(Synth& s) {
    const float notes[] = {67, 66, 65};  // G4 F#4 F4
    for (int i = 0; i < 3; ++i) {
        Synth::Tone t = Brass(0.3f * float(i), notes[i], 0.3f, 0.4f);
        t.partials = {1, 0.45f, 0.25f, 0.1f};
        s.Add(t);
    }
    Synth::Tone last = Brass(0.9f, 64, 0.85f, 0.45f);  // E4
    last.partials = {1, 0.45f, 0.25f, 0.1f};
    last.freqEnd = Hz(63);
    last.vibratoDepth = 0.35f;
    last.vibratoRate = 5.5f;
    s.Add(last);
}

// A short wooden tick.
void SoundEffects::Button(Synth& s) {
    Synth::Tone tick;
    tick.freq = 1250;
    tick.freqEnd = 900;
    tick.length = 0.06f;
    tick.amp = 0.6f;
    tick.attack = 0.001f;
    tick.decay = 0.015f;
    tick.release = 0.02f;
    tick.partials = {1, 0, 0.2f};
    s.Add(tick);
    Synth::Noise click;
    click.length = 0.01f;
    click.amp = 0.2f;
    click.decay = 0.003f;
    click.release = 0.004f;
    click.lowCut = 2500;
    s.Add(click);
}

// "Ready" on a low beep, "go" on a higher, longer one.
void SoundEffects::ReadyGo(Synth& s) {
    Synth::Tone ready;
    ready.freq = Hz(81);  // A5
    ready.length = 0.22f;
    ready.amp = 0.45f;
    ready.attack = 0.005f;
    ready.decay = 0.2f;
    ready.sustain = 0.5f;
    ready.release = 0.05f;
    ready.partials = {1, 0.2f, 0.1f};
    s.Add(ready);
    Synth::Tone go = ready;
    go.start = 0.6f;
    go.freq = Hz(88);  // E6
    go.length = 0.45f;
    go.release = 0.15f;
    s.Add(go);
}
