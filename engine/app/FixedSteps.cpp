#include "engine/app/FixedSteps.h"

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/FrameBudget.h"
#include "engine/render/Renderer.h"

namespace {
// A step runs once three quarters of it has come: a display's frames jitter around the step's
// length, and each of them should still run one step, not none and then two.
constexpr double STEP_DUE_AT = 0.75;
}

int FixedSteps::Due(double realSeconds) {
    if (realSeconds > 0) gatheredSteps += realSeconds / double(Engine::STEP_SECONDS);
    int due = 0;
    while (gatheredSteps >= STEP_DUE_AT && due < MAX_CATCH_UP_STEPS) {
        gatheredSteps -= 1;
        ++due;
    }
    if (gatheredSteps >= STEP_DUE_AT) gatheredSteps = 0;
    return due;
}

int FixedSteps::RunFrame(double realSeconds) {
    FrameBudget::Start();
    int due = Due(realSeconds);
    int ran = 0;
    while (ran < due && !Application::quitRequested()) {
        Renderer::HoldDrawing(ran + 1 < due);
        Engine::Step(Engine::STEP_SECONDS);
        ++ran;
    }
    Renderer::HoldDrawing(false);
    return ran;
}
