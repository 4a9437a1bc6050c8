#pragma once

// Work spread over frames (sounds made between frames, pictures the page hands over, art going
// into the GPU) shares one budget a frame, counted from the frame's start: each piece of it asks
// what is left, so that together they never make a frame long however many of them there are.
class FrameBudget {
public:
    // Spread work stops this long into a frame; a scene waiting for it may take longer frames.
    static constexpr double SPREAD_MS = 18;
    static constexpr double WAITED_MS = 30;

    // The frame starts now: the main loop, before its steps.
    static void Start();
    // Milliseconds of the frame's spread work left before `until` ms into it; 0 once past. Before
    // any frame (tests, tools), all of it.
    static double LeftMs(double until = SPREAD_MS);
};
