#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Time.h"

namespace {
std::vector<std::unique_ptr<RoutineTask>> tasks;
std::uint64_t nextWaitOrder = 1;
int walking = 0;  // tasks are only erased when nothing is walking or running them

void Finish(RoutineTask& task) {
    task.dead = true;
    task.host = nullptr;
    task.condition = nullptr;
    task.root.reset();
}

// Runs one step of a task, then ends it if it finished or was stopped meanwhile.
void RunStep(RoutineTask& task) {
    auto at = task.resumePoint;
    task.wait = RoutineTask::Wait::None;
    task.running = true;
    ++walking;
    at.resume();
    --walking;
    task.running = false;
    std::exception_ptr failure;
    if (task.root.done()) failure = task.root.get().promise().exception;
    if (task.cancelled || task.root.done()) Finish(task);
    if (failure) std::rethrow_exception(failure);
}

void EraseDead() {
    if (walking > 0) return;
    std::erase_if(tasks, [](const auto& t) { return t->dead; });
}

bool IsDue(const RoutineTask& t, std::int64_t frame, double now) {
    if (t.dead || t.running || t.sinceFrame >= frame) return false;
    switch (t.wait) {
    case RoutineTask::Wait::NextFrame: return true;
    case RoutineTask::Wait::Seconds: return now >= t.until;
    case RoutineTask::Wait::Condition: return t.condition && t.condition();
    default: return false;
    }
}

void ResumeInOrder(std::vector<RoutineTask*> due) {
    std::sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->waitOrder < b->waitOrder; });
    std::vector<std::uint64_t> orders;
    for (auto* t : due) orders.push_back(t->waitOrder);
    ++walking;
    try {
        for (std::size_t i = 0; i < due.size(); ++i)
            if (!due[i]->dead && !due[i]->running && due[i]->waitOrder == orders[i]) RunStep(*due[i]);
    } catch (...) {
        --walking;
        EraseDead();
        throw;
    }
    --walking;
    EraseDead();
}
}

void RoutineTask::BeginWait(Wait kind, coro::coroutine_handle<> at) {
    wait = kind;
    resumePoint = at;
    sinceFrame = Time::frameCount();
    waitOrder = nextWaitOrder++;
}

void RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine || routine.done()) return;
    auto owned = std::make_unique<RoutineTask>();
    RoutineTask& task = *owned;
    task.host = &host;
    task.resumePoint = routine.get();
    routine.get().promise().task = &task;
    task.root = std::move(routine);
    tasks.push_back(std::move(owned));
    ++walking;
    try {
        RunStep(task);
    } catch (...) {
        --walking;
        EraseDead();
        throw;
    }
    --walking;
    EraseDead();
}

void RoutineScheduler::StopAll(Component& host) {
    for (auto& t : tasks) {
        if (t->dead || t->host != &host) continue;
        if (t->running) {
            t->cancelled = true;
            t->host = nullptr;
        } else {
            Finish(*t);
        }
    }
    EraseDead();
}

void RoutineScheduler::ResumeDue() {
    std::int64_t frame = Time::frameCount();
    double now = Time::timeAsDouble();
    std::vector<RoutineTask*> due;
    for (auto& t : tasks)
        if (IsDue(*t, frame, now)) due.push_back(t.get());
    ResumeInOrder(std::move(due));
}

void RoutineScheduler::ResumeEndOfFrame() {
    std::vector<RoutineTask*> due;
    for (auto& t : tasks)
        if (!t->dead && !t->running && t->wait == RoutineTask::Wait::EndOfFrame) due.push_back(t.get());
    ResumeInOrder(std::move(due));
}

std::size_t RoutineScheduler::CountRunning(const Component& host) {
    return std::size_t(std::count_if(tasks.begin(), tasks.end(), [&](const auto& t) { return !t->dead && t->host == &host; }));
}

std::size_t RoutineScheduler::CountAll() {
    return std::size_t(std::count_if(tasks.begin(), tasks.end(), [](const auto& t) { return !t->dead; }));
}

void RoutineScheduler::Clear() {
    for (auto& t : tasks)
        if (!t->running) Finish(*t);
    EraseDead();
}
