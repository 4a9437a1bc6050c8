/*
 * Passes control between a parent routine and its child by returning the handle to run next,
 * keeping the task's resumePoint on the innermost frame.
 */
#include "engine/routines/Routine.h"

#include "engine/routines/RoutineScheduler.h"

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& promise = finished.promise();
    if (promise.continuation) {
        if (promise.task) promise.task->resumePoint = promise.continuation;
        return promise.continuation;
    }
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& promise = child.promise();
    // Set before the child's first step, because its waits look up the task in their own promise.
    promise.task = parent.promise().task;
    promise.continuation = parent;
    if (promise.task) promise.task->resumePoint = child;
    return child;
}

void Routine::ChildAwaiter::await_resume() const {
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}
