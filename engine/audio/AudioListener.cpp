/*
 * Holds the volumes the mixer multiplies into each voice, as atomics, so the game can set them
 * while the audio thread reads them.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <atomic>

namespace {
// Read by the mixer on the audio thread.
std::atomic<float> listenerVolume{1.0f};
std::atomic<float> groupVolumes[AudioListener::GROUPS] = {1.0f, 1.0f, 1.0f, 1.0f};

bool Known(int group) { return group >= 0 && group < AudioListener::GROUPS; }
}

// Relaxed order is enough, since each volume stands alone and no other data is published through
// it.
float AudioListener::volume() { return listenerVolume.load(std::memory_order_relaxed); }
void AudioListener::SetVolume(float value) { listenerVolume.store(value, std::memory_order_relaxed); }

float AudioListener::groupVolume(int group) {
    return Known(group) ? groupVolumes[group].load(std::memory_order_relaxed) : 1.0f;
}

void AudioListener::SetGroupVolume(int group, float value) {
    if (Known(group)) groupVolumes[group].store(std::clamp(value, 0.0f, 1.0f), std::memory_order_relaxed);
}
