#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "play/TeachingCards.h"

// Log lines stay in the in-memory sink, where tests read them; CHAINLINGS_TEST_LOG=1 echoes them.
// The baked art comes from the build tree's data folder, the level text from the sources. The
// machine's locale would choose the game's language: tests see an English device.
int main(int argc, char** argv) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    setenv("LANG", "en_US.UTF-8", 1);
    Resources::UseDataDir(CHAINLINGS_DATA_DIR);
    Resources::SetRoot(CHAINLINGS_ASSET_DIR);
    // The game's scenes play without the cards of new things unless a test asks for them.
    TeachingCards::SetEnabled(false);
    const char* echo = std::getenv("CHAINLINGS_TEST_LOG");
    Log::SetEchoToStderr(echo && *echo == '1');
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
