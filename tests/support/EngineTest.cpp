#include "support/EngineTest.h"

#include "engine/app/Engine.h"
#include "engine/automation/EngineCommands.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

void EngineTest::SetUp() {
    Engine::Reset();
    Log::Clear();
    Random::InitState(1);
}

void EngineTest::TearDown() { Engine::Reset(); }

void EngineTest::Frames(int count) { RunConsoleFrames(count); }
