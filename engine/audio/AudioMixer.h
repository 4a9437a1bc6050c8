#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

// The one mixer. Every AudioSource owns a voice registered here; the device's callback (or a test)
// mixes the playing voices, each at its volume times its group's and the listener's, clipped to [-1, 1]. Voices are
// shared with the audio thread, so they are read and written only under lock().
class AudioMixer {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        int group = 0;  // see AudioListener::SetGroupVolume
        bool loop = false;
        bool playing = false;
        std::size_t position = 0;  // next frame of the clip to mix
        float fadeIn = 1;          // below 1 while the voice fades in (see StartHeard)
    };
    static constexpr float HEARD_FADE_SECONDS = 2;

    static std::shared_ptr<Voice> AddVoice();
    static void RemoveVoice(const std::shared_ptr<Voice>& voice);
    static std::unique_lock<std::mutex> lock();

    // Fills `out` with `frames` mono samples and advances the playing voices. A voice whose clip
    // is not ready yet waits silently and starts from its beginning once it is.
    static void Mix(float* out, std::size_t frames);

    // Opens the sound device; without one the game runs silent. False (and a log line) on failure.
    static bool OpenDevice();
    static void CloseDevice();
    static bool hasDevice();
    // A browser lets sound out only after the player's first touch; until then nothing is mixed.
    // Called at that touch: the effects started before it are over unheard, and the looping
    // voices (the music) fade in from there over HEARD_FADE_SECONDS. Does nothing once mixing has
    // begun.
    static void StartHeard();

    // The clips started since the previous call, by name, in order (the latest 65536 of them).
    static void NotePlayed(const std::string& clipName);
    static std::vector<std::string> TakePlayed();

    // Forgets the play log (tests).
    static void Reset();
};
