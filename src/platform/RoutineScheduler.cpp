/*
 * Runs timed coroutines: Start runs a routine up to its first wait, the awaiters record on its
 * task what it waits for, and ResumeFrame or ResumeFixedStep resumes it once that is met. A task's
 * `current` is its innermost frame, so a nested routine resumes where it stopped and hands control
 * back to its parent at its end. Ended or stopped tasks are marked dead but stay in the list while
 * passDepth_ is above zero, so indexes and references hold during a pass; Sweep recycles them
 * afterwards.
 */
#include "platform/RoutineScheduler.h"

#include "platform/Log.h"
#include "platform/Time.h"

#include <algorithm>

namespace rg::platform {
namespace {

// Recycled coroutine frames. Frames up to 256 bytes (those of every routine the game has) share
// one class, so room kept for a number of routines at once serves whichever of them run; bigger
// frames go by classes of 64 bytes up to 4 KiB, and beyond that to the heap.
class FrameCache {
public:
    static constexpr std::size_t kSmall = 256;
    static constexpr std::size_t kGrain = 64;
    static constexpr std::size_t kMaxSize = 4096;
    static constexpr std::size_t kClasses = 1 + (kMaxSize - kSmall) / kGrain;
    static constexpr std::size_t kMaxKeptPerClass = 8192;

    ~FrameCache() {
        for (Block*& head : free_) {
            while (head) {
                Block* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
        }
    }

    void* Allocate(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        if (c == 0) ++smallInUse_;
        if (Block* block = free_[c]) {
            free_[c] = block->next;
            --kept_[c];
            return block;
        }
        return ::operator new(BlockSize(c));
    }

    void Free(void* frame, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (c == 0) --smallInUse_;
        if (c >= kClasses || kept_[c] >= kMaxKeptPerClass) {
            ::operator delete(frame);
            return;
        }
        Keep(c, frame);
    }

    // Makes small frames until `count` are in use or kept.
    void StockSmall(std::size_t count) {
        count = std::min(count, kMaxKeptPerClass);
        while (smallInUse_ + kept_[0] < count) Keep(0, ::operator new(kSmall));
    }

private:
    // The link is written into the freed frame itself, so keeping a block needs no memory of its
    // own and cannot fail.
    struct Block {
        Block* next;
    };
    // Sizes up to 256 give 0, 257 to 320 give 1, 321 gives 2 and 4096 gives 60; 4097 gives 61,
    // which equals kClasses and so goes to the heap. The extra -1 keeps exact multiples in the
    // lower class.
    static std::size_t ClassOf(std::size_t size) { return size <= kSmall ? 0 : (size - kSmall - 1) / kGrain + 1; }
    static std::size_t BlockSize(std::size_t c) { return kSmall + c * kGrain; }

    void Keep(std::size_t c, void* frame) noexcept {
        auto* block = static_cast<Block*>(frame);
        block->next = free_[c];
        free_[c] = block;
        ++kept_[c];
    }

    Block* free_[kClasses] = {};
    std::size_t kept_[kClasses] = {};
    std::size_t smallInUse_ = 0;
};

[[maybe_unused]] FrameCache& Frames() {
    thread_local FrameCache cache;
    return cache;
}

}  // namespace

// Sanitizer builds keep every frame on the heap, so use-after-free in a routine is still caught.
#if defined(__SANITIZE_ADDRESS__)
void* Routine::promise_type::operator new(std::size_t size) { return ::operator new(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t) noexcept { ::operator delete(frame); }
#else
void* Routine::promise_type::operator new(std::size_t size) { return Frames().Allocate(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    Frames().Free(frame, size);
}
#endif

// A nested routine points the task back at its parent before control goes there, so the next
// resume enters the parent's frame. A root routine marks the task finished and returns to Resume
// through the no-op handle; its frame stays suspended here, so Resume can still read the stored
// error.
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

// The child shares its parent's task, so waits inside it are recorded there, and it becomes
// `current`, the frame the next Resume enters. Returning its handle starts it right away, without
// a trip through the scheduler.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) {
    auto& childPromise = child.handle_.promise();
    childPromise.task = parent.promise().task;
    childPromise.continuation = parent;
    if (childPromise.task) childPromise.task->current = child.handle_;
    return child.handle_;
}

// The awaiter still owns the finished child, so its promise can be read; an exception from the
// child surfaces in the parent at the co_await, where it can be caught.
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
    // Staying suspended with `wait` left at None gives control back to Resume, which then kills a
    // task that was stopped while running.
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

RoutineScheduler::~RoutineScheduler() {
    closing_ = true;
    StopEverything();
}

void RoutineScheduler::Reserve(std::size_t count) {
    count = std::min(count, kMaxSpareTasks);
#if !defined(__SANITIZE_ADDRESS__)
    Frames().StockSmall(count);
#endif
    tasks_.reserve(count);
    spare_.reserve(count);
    constexpr std::size_t kNameRoom = 48;
    while (tasks_.size() + spare_.size() < count) {
        auto task = std::make_unique<RoutineTask>();
        task->ownerName.reserve(kNameRoom);
        spare_.push_back(std::move(task));
    }
}

RoutineHandle RoutineScheduler::Start(const Object& owner, Routine routine) {
    if (!routine) return {};
    std::unique_ptr<RoutineTask> task;
    if (!spare_.empty()) {
        // Reuse a finished task (its name keeps its capacity).
        task = std::move(spare_.back());
        spare_.pop_back();
        std::string name = std::move(task->ownerName);
        *task = RoutineTask{};
        task->ownerName = std::move(name);
    } else {
        task = std::make_unique<RoutineTask>();
    }
    // Ids rise and tasks are appended, so tasks_ stays sorted by id, which Find relies on. A
    // recycled task gets a new id, so old handles no longer match it.
    task->id = nextId_++;
    task->owner = &owner;
    task->ownerName.assign(owner.Name());
    task->scheduler = this;
    task->current = routine.GetHandle();
    task->current.promise().task = task.get();
    task->root = std::move(routine);
    // The first run may start other routines and make tasks_ reallocate; the task itself sits
    // behind a unique_ptr, so this reference holds.
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    // Counted before the first run, because a routine that ends without waiting is killed inside
    // Resume, which takes the count down again.
    ++owner.ownedRoutines_;
    RoutineHandle handle{ref.id};
    Resume(ref);
    const bool running = !ref.dead && !ref.stopRequested;  // read before a sweep recycles it
    if (passDepth_ == 0) Sweep();
    return running ? handle : RoutineHandle{};
}

void RoutineScheduler::Resume(RoutineTask& task) {
    if (task.dead) return;
    task.wait = WaitKind::None;
    task.predicate = nullptr;
    task.running = true;
    // The raised depth holds back the sweep in Start, Stop and StopAll calls made by the routine,
    // which could otherwise recycle this very task.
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
    ++dead_;
    // Owners stop their routines before they are freed (the scene sees to it), so a live task's
    // owner is still there, unless the scheduler itself is going.
    if (!closing_) --task.owner->ownedRoutines_;
    task.predicate = nullptr;
    // Destroying the frame runs the routine's destructors, which may call back into us;
    // moving it out first keeps the task consistent while that happens.
    Routine doomed = std::move(task.root);
    task.current = {};
    ++passDepth_;
    // Assigning an empty Routine destroys the root frame here, while the depth is still raised,
    // and with it any nested children, since the awaiters in their parents' frames own them.
    doomed = Routine();
    --passDepth_;
}

RoutineTask* RoutineScheduler::Find(std::uint64_t id) const {
    const auto it = std::lower_bound(tasks_.begin(), tasks_.end(), id,
                                     [](const auto& task, std::uint64_t key) { return task->id < key; });
    return it != tasks_.end() && (*it)->id == id ? it->get() : nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    if (RoutineTask* task = Find(handle.id)) Kill(*task);
    if (passDepth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Object& owner) {
    if (owner.ownedRoutines_ == 0) return;
    // Indexes rather than iterators, with the size read anew, because destructors run by Kill may
    // start routines and grow the list.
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
    const RoutineTask* task = Find(handle.id);
    return task && !task->dead && !task->stopRequested;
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
        // A routine suspended in frame 10 is first looked at in frame 11, so even Wait(0) lasts
        // until the next frame.
        if (task.dead || task.running || task.suspendFrame >= frame) continue;
        bool ready = false;
        switch (task.wait) {
            case WaitKind::NextFrame: ready = true; break;
            // The slack absorbs rounding: 0.1 + 0.2 in doubles is slightly above 0.3, so a clock
            // reading 0.3 would otherwise wait one more frame.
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
    // No sweep happens while the depth is raised, so the list can grow during the loop but not
    // shrink or shift, and this count stays valid.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.dead || task.running || task.wait != WaitKind::FixedStep) continue;
        // A wait begun in step 5 ends at step 6 at the earliest.
        if (task.suspendFixedStep < step) Resume(task);
    }
    --passDepth_;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (passDepth_ != 0 || dead_ == 0) return;
    dead_ = 0;
    for (auto& task : tasks_) {
        if (task->dead && spare_.size() < kMaxSpareTasks) spare_.push_back(std::move(task));
    }
    // Takes out the moved-from entries and frees dead tasks left in place because the spare list
    // was full. The rest keep their order, which Find needs.
    std::erase_if(tasks_, [](const auto& t) { return !t || t->dead; });
}

}  // namespace rg::platform
