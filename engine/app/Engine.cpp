/*
 * Runs the phases of one frame in a fixed order, with animation and drawing called through two
 * hooks that stay empty until a subsystem fills them.
 */
#include "engine/app/Engine.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/World.h"
#include "engine/routines/RoutineScheduler.h"

namespace {
std::function<void()> animate;
std::function<void()> draw;
}

void Engine::Step(float unscaledSeconds) {
    Time::Advance(unscaledSeconds);
    Input::Latch();
    World::StartAndUpdate();
    RoutineScheduler::ResumeDue();
    // Calling an empty std::function throws, so a run that never set a phase must skip it.
    if (animate) animate();
    if (draw) draw();
    RoutineScheduler::ResumeEndOfFrame();
    World::RunDeferredDestroys();
    SceneManager::ApplyPendingLoad();
}

void Engine::SetAnimatePhase(std::function<void()> phase) { animate = std::move(phase); }
void Engine::SetDrawPhase(std::function<void()> phase) { draw = std::move(phase); }

void Engine::Reset() {
    World::Reset();
    SceneManager::Reset();
    Input::Reset();
    Time::Reset();
    Application::Reset();
}
