#include "engine/audio/AudioClip.h"

#include <utility>

AudioClip::AudioClip(std::string clipName, std::vector<float> filled)
    : name(std::move(clipName)), frameCount(filled.size()), pcm(std::move(filled)) {
    ready.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string clipName, std::size_t frames) : name(std::move(clipName)), frameCount(frames) {}

bool AudioClip::Fill(std::vector<float> filled) {
    // Called from the worker that made it, so no log here: the caller reports.
    if (isReady() || filled.size() != frameCount) return false;
    pcm = std::move(filled);
    ready.store(true, std::memory_order_release);
    return true;
}
