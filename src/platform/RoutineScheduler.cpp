#include "platform/RoutineScheduler.h"

#include "platform/Log.h"
#include "platform/Time.h"

#include <algorithm>

namespace rg::platform {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        if (promise.task) {
            promise.task->current =
                Routine::Handle::from_address(promise.continuation.address());
        }
        return promise.continuation;
    }
    if (promise.task) promise.task->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) {
    auto& childPromise = child.handle_.promise();
    childPromise.task = parent.promise().task;
    childPromise.continuation = parent;
    if (childPromise.task) childPromise.task->current = child.handle_;
    return child.handle_;
}

void Routine::NestedAwaiter::await_resume() {
    if (child.handle_ && child.handle_.promise().error) {
        std::rethrow_exception(child.handle_.promise().error);
    }
}

namespace {

void MarkSuspended(RoutineTask& task, WaitKind kind) {
    const Time& time = task.scheduler->GetTime();
    task.wait = kind;
    task.suspendFrame = time.FrameCount();
    task.suspendFixedStep = time.FixedStepCount();
}

}  // namespace

bool WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    if (!task || task->stopRequested) return true;
    MarkSuspended(*task, kind);
    const Time& time = task->scheduler->GetTime();
    if (kind == WaitKind::GameSeconds) task->until = time.GameTime() + seconds;
    if (kind == WaitKind::RealSeconds) task->until = time.RealTime() + seconds;
    return true;
}

bool WaitUntilAwaiter::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    if (!task || task->stopRequested) return true;
    if (predicate && predicate()) return false;  // already true: carry on in this frame
    MarkSuspended(*task, WaitKind::Until);
    task->predicate = std::move(predicate);
    return true;
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(const Object& owner, Routine routine) {
    if (!routine) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = &owner;
    task->ownerName = owner.Name();
    task->scheduler = this;
    task->current = routine.GetHandle();
    task->current.promise().task = task.get();
    task->root = std::move(routine);
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    RoutineHandle handle{ref.id};
    Resume(ref);
    if (passDepth_ == 0) Sweep();
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Resume(RoutineTask& task) {
    if (task.dead) return;
    task.wait = WaitKind::None;
    task.predicate = nullptr;
    task.running = true;
    ++passDepth_;
    task.current.resume();
    --passDepth_;
    task.running = false;
    if (task.finished) {
        if (auto& error = task.root.GetHandle().promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Errorf("Routine on '{}' failed: {}", task.ownerName, e.what());
            } catch (...) {
                Log::Errorf("Routine on '{}' failed", task.ownerName);
            }
        }
        Kill(task);
    } else if (task.stopRequested) {
        Kill(task);
    }
}

void RoutineScheduler::Kill(RoutineTask& task) {
    if (task.dead) return;
    if (task.running) {
        // Destroying a running frame is not allowed; it dies at its next suspension.
        task.stopRequested = true;
        return;
    }
    task.dead = true;
    task.predicate = nullptr;
    // Destroying the frame runs the routine's destructors, which may call back into us;
    // moving it out first keeps the task consistent while that happens.
    Routine doomed = std::move(task.root);
    task.current = {};
    ++passDepth_;
    doomed = Routine();
    --passDepth_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& task : tasks_) {
        if (task->id == handle.id) Kill(*task);
    }
    if (passDepth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Object& owner) {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i]->owner == &owner) Kill(*tasks_[i]);
    }
    if (passDepth_ == 0) Sweep();
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < tasks_.size(); ++i) Kill(*tasks_[i]);
    if (passDepth_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const auto& t) {
        return t->id == handle.id && !t->dead && !t->stopRequested;
    });
}

int RoutineScheduler::Count() const {
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) {
        return !t->dead && !t->stopRequested;
    }));
}

void RoutineScheduler::ResumeFrame() {
    ++passDepth_;
    const std::int64_t frame = time_.FrameCount();
    // Routines started during the pass were already run up to their first wait.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.dead || task.running || task.suspendFrame >= frame) continue;
        bool ready = false;
        switch (task.wait) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::GameSeconds: ready = time_.GameTime() + 1e-9 >= task.until; break;
            case WaitKind::RealSeconds: ready = time_.RealTime() + 1e-9 >= task.until; break;
            case WaitKind::Until: ready = !task.predicate || task.predicate(); break;
            case WaitKind::FixedStep:
            case WaitKind::None: break;
        }
        if (ready && !task.dead) Resume(task);
    }
    --passDepth_;
    Sweep();
}

void RoutineScheduler::ResumeFixedStep() {
    ++passDepth_;
    const std::int64_t step = time_.FixedStepCount();
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.dead || task.running || task.wait != WaitKind::FixedStep) continue;
        if (task.suspendFixedStep < step) Resume(task);
    }
    --passDepth_;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (passDepth_ != 0) return;
    std::erase_if(tasks_, [](const auto& t) { return t->dead; });
}

}  // namespace rg::platform
