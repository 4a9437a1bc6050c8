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
        AudioListener::SetVolume(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        AudioListener::SetVolume(1);
        AudioMixer::Reset();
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
