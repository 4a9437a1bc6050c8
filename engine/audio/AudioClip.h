#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

// Mono PCM at 44.1 kHz, samples in [-1, 1]. A clip made on a worker thread is created empty with
// its final length and filled once; until then it reads as not ready and mixes as silence.
class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;

    AudioClip(std::string clipName, std::vector<float> pcm);
    AudioClip(std::string clipName, std::size_t frameCount);

    std::string name;

    std::size_t frames() const { return frameCount; }
    float length() const { return float(double(frameCount) / SAMPLE_RATE); }

    bool isReady() const { return ready.load(std::memory_order_acquire); }
    // Only once ready.
    const std::vector<float>& samples() const { return pcm; }
    // Fills a clip made empty; the sample count must be the one it was made with.
    bool Fill(std::vector<float> filled);

private:
    std::size_t frameCount;
    std::vector<float> pcm;
    std::atomic<bool> ready{false};
};
