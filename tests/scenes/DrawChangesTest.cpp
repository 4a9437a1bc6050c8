#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/automation/Console.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureCache.h"
#include "play/GameSceneController.h"
#include "play/GameplayController.h"
#include "play/HintController.h"
#include "support/GamePlaythrough.h"
#include "support/SoftwareTarget.h"

namespace {
// A window of the game's own: a software renderer over pixels kept between frames, drawn only
// where a frame changed, against the same frames drawn whole.
class DrawChangesTest : public GamePlaythrough {
protected:
    void SetUp() override {
        GamePlaythrough::SetUp();
        target = std::make_unique<SoftwareTarget>(Screen::width(), Screen::height(), SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(target->renderer, nullptr);
        surface = target->surface;
        renderer = target->renderer;
        shown.format = surface->format->format;
    }
    void TearDown() override {
        target.reset();
        GamePlaythrough::TearDown();
    }

    // Frames drawn by changes only; the last `compared` of them also whole, side by side.
    void Play(int frames, int compared, const std::string& what) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            auto areas = Renderer::DrawChanges(renderer, Screen::width(), Screen::height(), shown, false);
            SDL_RenderFlush(renderer);
            if (i < frames - compared) continue;
            RgbaImage whole = Renderer::Capture();
            if (i == frames - compared) continue;  // the whole drawing's first frame of new sizes
            if (!areas.empty() && !(areas.size() == 1 && areas[0].w == Screen::width() && areas[0].h == Screen::height()))
                ++partial;
            if (!areas.empty() && shown.under.count() > 0) ++overUnderlay;
            if (shown.canvasFrames > 0) ++canvasesAgain;
            ASSERT_EQ(Differing(whole), 0) << what << ", frame " << i;
        }
    }
    long Differing(const RgbaImage& whole) const {
        long differing = 0;
        for (int y = 0; y < surface->h; ++y) {
            auto* row = static_cast<const std::uint8_t*>(surface->pixels) + std::size_t(y) * std::size_t(surface->pitch);
            const std::uint8_t* expected = &whole.pixels[std::size_t(y) * std::size_t(whole.width) * 4];
            for (int x = 0; x < surface->w; ++x)
                for (int c = 0; c < 3; ++c) differing += row[x * 4 + c] != expected[x * 4 + c];
        }
        return differing;
    }

    std::unique_ptr<SoftwareTarget> target;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Renderer::Shown shown;
    int partial = 0;
    int overUnderlay = 0;  // frames drawn over a kept underlay
    int canvasesAgain = 0;  // frames whose canvases' calls were taken from the frame before
};

constexpr int OPENING_FRAMES = int(GameSceneController::OPENING_WAIT + GameSceneController::BANNER_WAIT) * 60;

TEST_F(DrawChangesTest, FramesDrawnWhereTheyChangedMatchWholeFrames) {
    Open(2, 4);
    Play(OPENING_FRAMES + 2, 40, "the opening");
    ASSERT_TRUE(InScene<GameplayController>()->isStarted);

    // The hint pulses a few pieces: only around them is drawn.
    Play(int(HintController::HINT_WAIT * 60) + 60, 50, "the hint");
    ASSERT_TRUE(InScene<HintController>()->showing());
    EXPECT_GT(partial, 0) << "a pulse redraws part of the screen";
    EXPECT_GT(overUnderlay, 0) << "the board under the pulse is kept";
    EXPECT_GT(canvasesAgain, 0) << "the pulse moves nothing in a canvas";

    DragTwelve(2);
    Play(150, 149, "the blast");

    Console::Execute("press HUDCanvas/HUDBar/PauseButton");
    Play(40, 39, "the pause popup");

    // A still screen draws nothing.
    Play(30, 0, "still");
    EXPECT_TRUE(Renderer::DrawChanges(renderer, Screen::width(), Screen::height(), shown, false).empty());
}
}
