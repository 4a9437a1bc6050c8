/*
 * Checks that sprite frames in an animation clip reach the component on the same object, be it a
 * SpriteRenderer or an Image, and what each shows when the atlas lacks a frame. The fixture bakes
 * a small picture and manifest to disk and loads them into the shared SpriteAtlas. Each test then
 * builds a clip, plays it and steps the engine with Frames, 60 steps to the second, so a sampled
 * time is the step count over 60.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/animation/Animation.h"
#include "engine/core/Resources.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

namespace {
// Tests run in parallel processes: each writes its own atlas.
std::string AtlasName() {
    // The running test's info exists only from SetUp to TearDown, so this can't be called when the
    // fixture is constructed.
    return std::string("animation_test_") + testing::UnitTest::GetInstance()->current_test_info()->name();
}

// A tiny atlas of three frames; the third of four is left out, as a half-drawn atlas would.
class SpriteFramesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        atlas = AtlasName();
        std::filesystem::create_directories(std::filesystem::path(Resources::BakedPath(atlas)).parent_path());
        // 12 × 4 pixels of four bytes each, all opaque white; a row is 12 * 4 = 48 bytes.
        std::vector<unsigned char> pixels(12 * 4 * 4, 255);
        stbi_write_png(Resources::BakedPath(atlas + ".png").c_str(), 12, 4, 4, pixels.data(), 12 * 4);
        std::ofstream manifest(Resources::BakedPath(atlas + ".atlas"));
        manifest << "fx_Test_0\t0\t0\t4\t4\t0.5\t0.5\t100\n"
                 << "fx_Test_1\t4\t0\t4\t4\t0.5\t0.5\t100\n"
                 << "fx_Test_3\t8\t0\t4\t4\t0.5\t0.5\t100\n";
        // Closing flushes the text to disk; Load below would otherwise read an empty or partial
        // manifest.
        manifest.close();
        SpriteAtlas::Clear();
        // A fatal failure here skips the test body, while TearDown still removes the files.
        ASSERT_TRUE(SpriteAtlas::Load(atlas));
    }
    void TearDown() override {
        SpriteAtlas::Clear();
        std::filesystem::remove(Resources::BakedPath(atlas + ".png"));
        std::filesystem::remove(Resources::BakedPath(atlas + ".atlas"));
        EngineTest::TearDown();
    }
    std::string atlas;
    // A null sprite becomes text, so a mismatch shows up in the compared list instead of crashing
    // the test.
    static std::string Shown(const SpriteRenderer& r) { return r.sprite() ? r.sprite()->name : "(none)"; }
};

TEST_F(SpriteFramesTest, FramesSwitchTheRenderersSpriteAndAMissingOneHoldsThePrevious) {
    auto* object = GameObject::Create("Effect");
    auto* renderer = object->AddComponent<SpriteRenderer>();
    auto* animation = object->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Test";
    clip->length = 0.4f;
    // Four names are asked for, fx_Test_0 to fx_Test_3, one every 0.1 s; fx_Test_2 has no line in
    // the manifest.
    clip->AddSpriteFrames("fx_Test_", 4, 0.1f);
    animation->AddClip(clip);
    animation->Play("Test");
    std::vector<std::string> seen;
    // One extra step keeps the samples off the switch times: the first falls at 7 / 60 = 0.117 s,
    // not on 0.1 s.
    Frames(1);
    for (int i = 0; i < 4; ++i) {
        Frames(6);
        seen.push_back(Shown(*renderer));
    }
    // Sampled a frame after each switch: 0.12, 0.22 (the missing frame), 0.32 and the end.
    EXPECT_EQ(seen, (std::vector<std::string>{"fx_Test_1", "fx_Test_1", "fx_Test_3", "fx_Test_3"}));
}

TEST_F(SpriteFramesTest, AClipWithNoFrameInTheAtlasShowsNothing) {
    auto* object = GameObject::Create("Effect");
    auto* renderer = object->AddComponent<SpriteRenderer>();
    // Starts from a real sprite, so the null at the end shows that the clip cleared it.
    renderer->SetSprite(SpriteAtlas::Find("fx_Test_0"));
    auto* animation = object->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Other";
    clip->length = 0.2f;
    clip->AddSpriteFrames("fx_Other_", 2, 0.1f);
    animation->AddClip(clip);
    animation->Play("Other");
    Frames(3);
    EXPECT_EQ(renderer->sprite(), nullptr);
}

// An image without a picture is drawn as a filled box, so a missing frame leaves its picture be.
TEST_F(SpriteFramesTest, AUiImageTakesFramesAndKeepsItsPictureWhenNoneExists) {
    auto* object = GameObject::Create("Sparkle");
    auto* image = object->AddComponent<Image>();
    auto* animation = object->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Sparkle";
    clip->length = 0.2f;
    clip->AddSpriteFrames("fx_Test_", 1, 0.1f);
    // Alpha falls from 1 to 0 over 0.2 s; six steps are 0.1 s, halfway, hence 0.5 below.
    clip->AddTrack(AnimationClip::Property::Alpha).Add(0, 1.0f).Add(0.2f, 0.0f);
    animation->AddClip(clip);
    auto missing = std::make_shared<AnimationClip>();
    missing->name = "Missing";
    missing->length = 0.2f;
    missing->AddSpriteFrames("fx_Missing_", 2, 0.1f);
    animation->AddClip(missing);
    animation->Play("Sparkle");
    Frames(6);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name, "fx_Test_0");
    EXPECT_NEAR(image->color().a, 0.5f, 1e-3f);
    // Neither frame of this clip exists, yet the image keeps fx_Test_0, where a SpriteRenderer
    // would end up with null.
    animation->Play("Missing");
    Frames(3);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name, "fx_Test_0");
}
}
