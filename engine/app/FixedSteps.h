#pragma once

// Runs the game in steps of exactly Engine::STEP_SECONDS whatever the real frames last, so a seed
// and the same input give the same game in a window, in a browser and headless, and the game's
// seconds are real seconds on any display. Real time is gathered and spent a step at a time;
// after a stall (a hidden tab, a dragged window) a few steps catch up and the rest is dropped, so
// a slow machine never falls further and further behind.
class FixedSteps {
public:
    static constexpr int MAX_CATCH_UP_STEPS = 5;

    // How many steps came due in a real frame that lasted `realSeconds`.
    int Due(double realSeconds);
    // Runs those steps in a real frame; only the last one draws, showing what all of them changed.
    // Returns how many ran.
    int RunFrame(double realSeconds);

private:
    // The first frame owes a step at once, so the first picture does not wait for one.
    double gatheredSteps = 1;
};
