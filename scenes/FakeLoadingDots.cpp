#include "FakeLoadingDots.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void FakeLoadingDots::Update() {
    if (!label) return;
    // Unscaled: the dots go on while an interstitial holds game time.
    const int dots = 1 + int(Time::unscaledTime() / STEP_SECONDS) % 3;
    label->SetText(caption + std::string(std::size_t(dots), '.'));
}
