#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Time.h"

namespace {
std::vector<std::unique_ptr<RoutineTask>> tasks;
std::uint64_t nextWaitOrder = 1;
int walking = 0;  // tasks are only erased when nothing is walking or running them
bool anyDead = false;
bool endOfFrameWaiting = false;  // someone began waiting for the end of the frame since the last pass

struct Due {
    RoutineTask* task;
    std::uint64_t order;  // the wait it was due for; a task that waited again since is skipped
};
// Kept between frames so that a frame allocates nothing; a nested pass starts from an empty one.
std::vector<Due> dueScratch;

void Finish(RoutineTask& task) {
    task.dead = true;
    anyDead = true;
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
    if (walking > 0 || !anyDead) return;
    std::erase_if(tasks, [](const auto& t) { return t->dead; });
    anyDead = false;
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

// While tasks are walked or run, finished ones stay in the list; they go when the walk ends, even
// when a routine threw.
struct WalkingTasks {
    WalkingTasks() { ++walking; }
    ~WalkingTasks() {
        --walking;
        EraseDead();
    }
    WalkingTasks(const WalkingTasks&) = delete;
    WalkingTasks& operator=(const WalkingTasks&) = delete;
};

template <class Pick>
void ResumeInOrder(Pick&& isDue) {
    std::vector<Due> due;
    due.swap(dueScratch);
    due.clear();
    for (auto& t : tasks)
        if (isDue(*t)) due.push_back({t.get(), t->waitOrder});
    auto byOrder = [](const Due& a, const Due& b) { return a.order < b.order; };
    if (!std::is_sorted(due.begin(), due.end(), byOrder)) std::sort(due.begin(), due.end(), byOrder);
    {
        WalkingTasks guard;
        for (const Due& d : due)
            if (!d.task->dead && !d.task->running && d.task->waitOrder == d.order) RunStep(*d.task);
    }
    due.clear();
    if (due.capacity() > dueScratch.capacity()) dueScratch.swap(due);
}
}

void RoutineTask::BeginWait(Wait kind, coro::coroutine_handle<> at) {
    wait = kind;
    if (kind == Wait::EndOfFrame) endOfFrameWaiting = true;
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
    WalkingTasks guard;
    RunStep(task);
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
    ResumeInOrder([frame, now](const RoutineTask& t) { return IsDue(t, frame, now); });
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (!endOfFrameWaiting) return;
    endOfFrameWaiting = false;
    try {
        ResumeInOrder([](const RoutineTask& t) {
            return !t.dead && !t.running && t.wait == RoutineTask::Wait::EndOfFrame;
        });
    } catch (...) {
        endOfFrameWaiting = true;  // those after the failed one still wait
        throw;
    }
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
