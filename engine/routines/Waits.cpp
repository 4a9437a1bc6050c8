/*
 * Each await_suspend records the wait on the routine's task and returns to whoever resumed it; the
 * scheduler later resumes h, which may be a nested child's frame.
 */
#include "engine/routines/Waits.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routines/RoutineScheduler.h"

namespace {
RoutineTask& TaskOf(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    if (!task) {
        Log::Error("A routine waited without being started on a component");
        std::terminate();
    }
    return *task;
}
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineTask& task = TaskOf(h);
    task.BeginWait(RoutineTask::Wait::Seconds, h);
    // With 0.5 seconds at time 2.0, it is due in the first later frame whose time reaches 2.5.
    task.until = Time::timeAsDouble() + seconds;
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const { TaskOf(h).BeginWait(RoutineTask::Wait::NextFrame, h); }

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { TaskOf(h).BeginWait(RoutineTask::Wait::EndOfFrame, h); }

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineTask& task = TaskOf(h);
    task.BeginWait(RoutineTask::Wait::Condition, h);
    task.condition = std::move(*condition);
    delete std::exchange(condition, nullptr);
}
