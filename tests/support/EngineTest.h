#pragma once

#include <gtest/gtest.h>

// A clean engine for every test: no objects, no routines, clock at 0, log empty. Frames last
// exactly 1/60 s, as in headless runs.
class EngineTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `count` frames of 1/60 s.
    void Frames(int count = 1);
};
