#include "engine/audio/AudioListener.h"

#include <atomic>

namespace {
// Read by the mixer on the audio thread.
std::atomic<float> listenerVolume{1.0f};
}

float AudioListener::volume() { return listenerVolume.load(std::memory_order_relaxed); }
void AudioListener::SetVolume(float value) { listenerVolume.store(value, std::memory_order_relaxed); }
