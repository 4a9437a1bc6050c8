#include <string>

#include <gtest/gtest.h>

#include "engine/automation/Console.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "play/GameSceneController.h"
#include "play/GameplayController.h"
#include "support/GamePlaythrough.h"

namespace {
using AtlasesAheadTest = GamePlaythrough;

// Pictures are taken every other frame, as a window would draw them: the blast of a long chain
// (bombs among its pieces, their flashes and sparks) needs no texture the opening did not make.
TEST_F(AtlasesAheadTest, NoAtlasIsMadeAfterTheLevelsFirstInteractiveFrame) {
    Open(2, 4);
    auto* play = InScene<GameplayController>();
    for (int frame = 0; !play->isStarted && frame < 60 * 10; ++frame) {
        Frames(1);
        if (frame % 2 == 0) Renderer::Capture();
    }
    ASSERT_TRUE(play->isStarted);
    const long made = TextureCache::atlasTexturesMade();
    EXPECT_GT(made, 0);

    DragTwelve(2);
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Frames(1);
        if (frame % 2 == 0) Renderer::Capture();
    }
    EXPECT_EQ(TextureCache::atlasTexturesMade(), made);
}
}
