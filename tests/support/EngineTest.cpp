#include "support/EngineTest.h"

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/automation/EngineCommands.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Screen.h"
#include "progress/ReplayStore.h"

void EngineTest::SetUp() {
    Engine::Reset();
    Log::Clear();
    Random::InitState(1);
    // As a headless run: the reference screen, the built-in assets, and links logged, not opened.
    Screen::SetSize(480, 800);
    Resources::SetRoot(CHAINLINGS_ASSET_DIR);
    Application::SetHeadless(true);
}

void EngineTest::TearDown() {
    Engine::Reset();
    // A game scene going away saves its attempt; the test's folder may be removed next.
    ReplayStore::WaitForWrites();
}

void EngineTest::Frames(int count) { RunConsoleFrames(count); }
