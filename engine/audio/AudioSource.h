#pragma once

#include <memory>

#include "engine/animation/Animatable.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/objects/Component.h"

// Plays one clip through the mixer. Sources never start by themselves: code calls Play. Whether a
// source is playing follows unscaled frame time, with or without a sound device, so headless runs
// see the same state: a one-shot ends its clip's length after Play, a looping source plays on until
// stopped. Disabling the source or destroying its object stops it. Clips can drive its "volume".
class AudioSource : public Component, public Animatable {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return currentClip; }
    void SetClip(std::shared_ptr<const AudioClip> value);
    float volume() const { return currentVolume; }
    void SetVolume(float value);
    // The listener's group this source is heard in (0 unless set).
    int group() const { return currentGroup; }
    void SetGroup(int value);
    bool loop() const { return looping; }
    void SetLoop(bool value);

    // From the start of the clip, also when already playing.
    void Play();
    void Stop();
    bool isPlaying() const;

protected:
    void OnDisable() override;

private:
    std::shared_ptr<AudioMixer::Voice> voice;
    std::shared_ptr<const AudioClip> currentClip;
    float currentVolume = 1;
    int currentGroup = 0;
    bool looping = false;
    bool playing = false;
    float startedAt = 0;  // unscaled time of the last Play
};
