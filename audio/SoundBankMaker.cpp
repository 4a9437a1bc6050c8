#include "audio/SoundBankMaker.h"

#include "audio/SoundBank.h"
#include "engine/render/Renderer.h"

void SoundBankMaker::Update() {
    if (!started) {
        if (Renderer::framesPresented() == 0) return;
        started = true;
        worker = SoundBank::StartMaking();
    }
    if (!worker && !SoundBank::isReady()) SoundBank::MakeFor(SECONDS_A_FRAME);
}
