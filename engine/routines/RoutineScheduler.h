#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/routines/Routine.h"

class Component;

// One started routine: its host, its frames and what it waits for.
struct RoutineTask {
    enum class Wait { None, Seconds, NextFrame, EndOfFrame, Condition };

    Component* host = nullptr;
    Routine root;
    coro::coroutine_handle<> resumePoint;
    Wait wait = Wait::None;
    double until = 0;
    std::int64_t sinceFrame = 0;
    std::function<bool()> condition;
    std::uint64_t waitOrder = 0;
    bool running = false;
    bool cancelled = false;
    bool dead = false;

    void BeginWait(Wait kind, coro::coroutine_handle<> at);
};

// Resumes routines from the frame loop, in the order they began waiting. A routine that is
// stopped while it runs ends at its next suspension point; its frame is never destroyed while it
// runs.
class RoutineScheduler {
public:
    static void Start(Component& host, Routine routine);
    static void StopAll(Component& host);
    // Frame phase: routines whose wait (seconds, next frame, condition) is over.
    static void ResumeDue();
    // Frame phase: routines waiting for the end of the frame.
    static void ResumeEndOfFrame();
    static std::size_t CountRunning(const Component& host);
    static std::size_t CountAll();
    static void Clear();
};
