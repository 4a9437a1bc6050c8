#pragma once

#include <gtest/gtest.h>

// A clean engine for every test: no objects, no routines, clock at 0, log empty, seed 1, a
// 480 × 800 screen, the built-in assets, links logged instead of opened. Frames last exactly
// 1/60 s, as in headless runs.
class EngineTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `count` frames of 1/60 s.
    void Frames(int count = 1);
};
