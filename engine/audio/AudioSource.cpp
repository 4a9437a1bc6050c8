/*
 * Keeps its state twice: in its own fields, which the game reads without locking, and in a mixer
 * voice, written under the mixer's lock. The setters update both. isPlaying uses only the fields
 * and the clock, never the voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

AudioSource::AudioSource() : voice(AudioMixer::AddVoice()) {
    ExposeFloat("volume", [this] { return volume(); }, [this](float v) { SetVolume(v); });
}

AudioSource::~AudioSource() { AudioMixer::RemoveVoice(voice); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value) {
    // Stop takes the mixer's lock itself, so it must run before the guard below: one thread can't
    // lock a std::mutex twice.
    Stop();
    currentClip = std::move(value);
    auto guard = AudioMixer::lock();
    voice->clip = currentClip;
}

void AudioSource::SetVolume(float value) {
    currentVolume = std::clamp(value, 0.0f, 1.0f);
    auto guard = AudioMixer::lock();
    voice->volume = currentVolume;
}

void AudioSource::SetGroup(int value) {
    currentGroup = value;
    auto guard = AudioMixer::lock();
    voice->group = value;
}

void AudioSource::SetLoop(bool value) {
    looping = value;
    auto guard = AudioMixer::lock();
    voice->loop = value;
}

void AudioSource::Play() {
    if (!currentClip) {
        Log::Warning("Audio source on " + gameObject().name() + " has no clip to play");
        return;
    }
    playing = true;
    startedAt = Time::unscaledTime();
    AudioMixer::NotePlayed(currentClip->name);
    auto guard = AudioMixer::lock();
    voice->position = 0;
    voice->playing = true;
}

void AudioSource::Stop() {
    playing = false;
    auto guard = AudioMixer::lock();
    voice->playing = false;
}

bool AudioSource::isPlaying() const {
    if (!playing || !currentClip) return false;
    // A 2 second one-shot played at 10.0 still counts as playing at 11.9 but not at 12.0, though
    // the playing field stays true until Stop.
    return looping || Time::unscaledTime() - startedAt < currentClip->length();
}

void AudioSource::OnDisable() { Stop(); }
