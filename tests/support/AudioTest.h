#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "support/EngineTest.h"

// A clean audio state on top of a clean engine: no manager, no music objects, full listener volume.
class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioMixer::Reset();
        FullVolume();
    }
    void TearDown() override {
        EngineTest::TearDown();
        FullVolume();
        AudioMixer::Reset();
    }

    static void FullVolume() {
        AudioListener::SetVolume(1);
        for (int group = 0; group < AudioListener::GROUPS; ++group) AudioListener::SetGroupVolume(group, 1);
    }

    // A clip of `seconds` holding one sample value throughout.
    static std::shared_ptr<const AudioClip> Clip(const char* name, float seconds, float value = 0.25f) {
        return std::make_shared<AudioClip>(name, std::vector<float>(std::size_t(seconds * AudioClip::SAMPLE_RATE), value));
    }

    static std::vector<GameObject*> RootsNamed(Scene& scene, const std::string& name) {
        std::vector<GameObject*> found;
        for (const auto& root : scene.roots())
            if (root->name() == name) found.push_back(root.get());
        return found;
    }
};
