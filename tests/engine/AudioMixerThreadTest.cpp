/*
 * Runs AudioMixer::Mix in a loop on a second thread while the test thread creates, plays and
 * destroys sources, and checks that no sample leaves -1 to 1. The two threads share the mixer, the
 * clips and two atomic flags.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"
#include "support/EngineTest.h"

namespace {
class AudioMixerThreadTest : public EngineTest {};

// The device mixes on its own thread while the game makes, plays, fades and removes sources.
TEST_F(AudioMixerThreadTest, MixingOnTheDeviceThreadWhileTheGameChangesSourcesStaysInRange) {
    auto clip = std::make_shared<AudioClip>("hum", std::vector<float>(2048, 0.9f));
    auto later = std::make_shared<AudioClip>("later", std::size_t(2048));
    std::atomic<bool> done{false};
    std::atomic<bool> outOfRange{false};
    std::thread device([&] {
        std::vector<float> out(256);
        while (!done.load()) {
            AudioMixer::Mix(out.data(), out.size());
            for (float s : out)
                if (s < -1 || s > 1) outOfRange = true;
        }
    });
    for (int frame = 0; frame < 200; ++frame) {
        auto* source = GameObject::Create("Sound")->AddComponent<AudioSource>();
        // Every third source gets the clip that has a length but no samples until frame 100, so
        // Fill also runs against the mixing thread.
        source->SetClip(frame % 3 ? clip : later);
        source->SetLoop(frame % 2 == 0);
        source->SetVolume(float(frame % 10) / 10);
        source->Play();
        // Delays run from 0 to 6 steps, so several loud sources overlap.
        Destroy(&source->gameObject(), float(frame % 7) / 60);
        AudioListener::SetVolume(frame % 5 ? 1.0f : 0.5f);
        if (frame == 100) later->Fill(std::vector<float>(2048, -0.9f));
        Frames(1);
    }
    // Must come before join, which would otherwise wait forever.
    done = true;
    device.join();
    AudioListener::SetVolume(1);
    EXPECT_FALSE(outOfRange);
}
}
