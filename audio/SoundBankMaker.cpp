#include "audio/SoundBankMaker.h"

#include <algorithm>

#include "audio/SoundBank.h"
#include "engine/app/Engine.h"
#include "engine/core/FrameBudget.h"
#include "engine/render/Renderer.h"

void SoundBankMaker::Update() {
    if (!started) {
        if (Renderer::framesPresented() == 0) return;
        started = true;
        worker = SoundBank::StartMaking();
    }
    if (worker || SoundBank::isReady()) return;
    // Once a frame, in its last step: a slow frame runs several steps to catch up (drawing held
    // in all but the last), and a share in each would make it slower still.
    if (Renderer::isDrawingHeld()) return;
    const auto now = std::chrono::steady_clock::now();
    const double since = lastMade ? std::chrono::duration<double>(now - *lastMade).count() : double(Engine::STEP_SECONDS);
    lastMade = now;
    const bool waited = SoundBank::waited();
    const double share = waited ? SECONDS_A_FRAME_WAITED : std::min(SECONDS_A_FRAME, SHARE_OF_A_FRAME * since);
    // Within the frame's budget for spread work, leaving the art going in its part of it.
    const double left = FrameBudget::LeftMs(waited ? FrameBudget::WAITED_MS : FrameBudget::SPREAD_MS - ART_MS) / 1000;
    SoundBank::MakeFor(std::min(share, left));
}
