#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

// Log lines stay in the in-memory sink, where tests read them; CHAINLINGS_TEST_LOG=1 echoes them.
int main(int argc, char** argv) {
    const char* echo = std::getenv("CHAINLINGS_TEST_LOG");
    Log::SetEchoToStderr(echo && *echo == '1');
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
