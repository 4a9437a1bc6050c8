#pragma once

#include <functional>
#include <utility>

#include "engine/routines/Routine.h"

// What a routine can wait for: `co_await WaitForSeconds(0.5f);`. Every wait lasts at least until
// the next frame.
//
// Rule for every co_await: no temporary with a destructor in the awaited expression (a lambda that
// captures a shared_ptr or a string, a std::function, a std::string). g++ 12 destroys such
// temporaries a second time when the routine is stopped while it waits there. Name them first:
//     WaitUntil loaded([operation] { return operation->isDone; });
//     co_await loaded;

// Game seconds: a time scale of 0 stretches the wait.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after this frame is drawn.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once a frame from the next frame on.
//
// The condition moves out to the routine's task as soon as the wait begins, so what g++ 12 destroys a
// second time (see the rule above) holds nothing: even an unnamed WaitUntil of a plain lambda is safe.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(new std::function<bool()>(std::move(c))) {}
    // A wait never awaited (a routine stopped or returning before it) still frees its condition;
    // after a second destruction by g++ 12 the pointer is already null.
    ~WaitUntil() { delete std::exchange(condition, nullptr); }
    WaitUntil(WaitUntil&& other) noexcept : condition(std::exchange(other.condition, nullptr)) {}
    WaitUntil(const WaitUntil&) = delete;
    WaitUntil& operator=(const WaitUntil&) = delete;
    WaitUntil& operator=(WaitUntil&&) = delete;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    std::function<bool()>* condition;
};
