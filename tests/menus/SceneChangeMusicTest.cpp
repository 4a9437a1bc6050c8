#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/World.h"
#include "menus/FakeLoadingController.h"
#include "menus/MenuTest.h"
#include "play/GlobalData.h"
#include "scenes/GameSceneBoard.h"

namespace {
// The real scenes, quick on each other's heels: whatever the order, the music settles on one track,
// the scene's own, at full volume, and no volume ever jumps on the way.
class SceneChangeMusicTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        RegisterMenuScenes();
        RegisterGameScene();
        GlobalData::SetCurrentLevel(1);
        AddAudioManager();
    }

    // The music objects of this moment.
    static std::vector<AudioSource*> Music() {
        std::vector<AudioSource*> found;
        for (const auto& root : World::keptObjects().roots())
            if (root->name() == "Audio-MenuMusic")
                if (auto* source = root->GetComponent<AudioSource>()) found.push_back(source);
        return found;
    }
    // Runs frames, watching every music object's volume from one frame to the next.
    void Run(int frames) {
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            std::map<const AudioSource*, float> now;
            for (AudioSource* source : Music()) {
                now[source] = source->volume();
                auto before = volumes.find(source);
                if (before == volumes.end()) continue;
                EXPECT_LE(std::fabs(source->volume() - before->second), 1.0f / 60 + 1e-4f)
                    << "a jump in the volume, frame " << f << " in " << SceneName();
            }
            volumes = now;
        }
    }
    // Goes to a scene as the game does: the map's home button directly, everything else through
    // the loading screen; then stays there `frames` frames.
    void GoTo(const std::string& scene, int frames) {
        if (scene == "HomeScene")
            SceneManager::LoadScene(scene);
        else
            FakeLoadingController::AsyncLoadScene(scene);
        for (int f = 0; f < 600 && SceneName() != scene; ++f) Run(1);
        ASSERT_EQ(SceneName(), scene);
        Run(frames);
    }

    std::map<const AudioSource*, float> volumes;
};

TEST_F(SceneChangeMusicTest, AfterQuickSceneChangesOneTrackPlaysAtFullVolume) {
    struct Step {
        const char* scene;
        int frames;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"map, then a level within 10 frames", {{"LevelSelect", 10}, {"GameScene", 0}}},
        {"map, then a level within 30 frames", {{"LevelSelect", 30}, {"GameScene", 0}}},
        {"map, then a level within 60 frames", {{"LevelSelect", 60}, {"GameScene", 0}}},
        {"map, then home within 10 frames", {{"LevelSelect", 10}, {"HomeScene", 0}}},
        {"map, level, map", {{"LevelSelect", 5}, {"GameScene", 5}, {"LevelSelect", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in a level whose music has settled.
        GoTo("GameScene", 150);
        ASSERT_EQ(Music().size(), 1u);
        for (const Step& step : c.steps) GoTo(step.scene, step.frames);
        Run(120);
        const std::vector<AudioSource*> music = Music();
        ASSERT_EQ(music.size(), 1u);
        EXPECT_TRUE(music[0]->isPlaying());
        EXPECT_NEAR(music[0]->volume(), 1, 1e-4f);
        const bool inLevel = SceneName() == "GameScene";
        EXPECT_EQ(music[0]->clip()->name, inLevel ? "gameMusic" : "menuMusic");
        EXPECT_EQ(&music[0]->gameObject(), (inLevel ? AudioManager::globalGameMusic : AudioManager::globalMenuMusic).get());
    }
}
}
