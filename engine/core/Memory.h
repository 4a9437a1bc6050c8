#pragma once

// The allocator's settings for a program that decodes large pictures on other threads and then
// lives on with much less: big blocks come straight from the system and go back to it when freed,
// and few per-thread arenas keep freed memory for later.
class Memory {
public:
    // Before any thread is started.
    static void SetUp();
    // Hands back to the system what is free (after a burst of loading).
    static void GiveBack();
};
