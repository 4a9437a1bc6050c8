/*
 * Couples a move-only owner of a coroutine frame with the promise and awaiters that let routines
 * nest. Awaiting a child stores the parent as its continuation and runs the child; at the child's
 * end FinalAwaiter hands control back, and await_resume rethrows what the child threw. A finished
 * frame stays suspended until its Routine is reset or destroyed, so the stored exception can still
 * be read.
 */
#pragma once

#include <exception>
#include <utility>

#include "engine/routines/Coroutine.h"

struct RoutineTask;

// A resumable routine: a C++20 coroutine that owns its frame. It does nothing until a component
// starts it (Component::StartCoroutine) or another routine awaits it (`co_await Child();`), in
// which case the parent resumes when the child ends.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        // Empty for a root routine, whose end returns control to whoever resumed it.
        coro::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    explicit operator bool() const { return bool(handle); }
    bool done() const { return !handle || handle.done(); }
    Handle get() const { return handle; }
    void reset() {
        // The member is emptied before destroy() runs, so code called from the frame's destructors
        // sees no handle here.
        if (handle) std::exchange(handle, {}).destroy();
    }

    // Copies only the handle; the Routine keeps ownership and must outlive the await.
    ChildAwaiter operator co_await() const& noexcept { return {handle}; }

private:
    Handle handle;
};
