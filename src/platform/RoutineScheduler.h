#pragma once
// Runs the routines of one scene: starts them, resumes them when what they wait for has come,
// and stops them one by one or by owner. Owners are components; a routine never outlives the
// owner's activation, because the scene stops an object's routines when it is deactivated or
// destroyed.

#include "platform/Routine.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace rg::platform {

class Time;

struct RoutineTask {
    std::uint64_t id = 0;
    const Object* owner = nullptr;  // identity only
    std::string ownerName;
    Routine root;
    Routine::Handle current;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    std::int64_t suspendFrame = 0;
    std::int64_t suspendFixedStep = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    bool dead = false;
    class RoutineScheduler* scheduler = nullptr;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs `routine` at once up to its first wait; returns an empty handle if it already ended.
    RoutineHandle Start(const Object& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Object& owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;

    // Engine side: once per frame after Update, and after every fixed step.
    void ResumeFrame();
    void ResumeFixedStep();

    const Time& GetTime() const { return time_; }

    // Keeps room for `count` routines at once (tasks made ahead, with room for their owners'
    // names, and their frames), so a fight that stays within it starts routines without
    // allocating.
    void Reserve(std::size_t count);

private:
    void Resume(RoutineTask& task);
    void Kill(RoutineTask& task);
    void Sweep();
    // The live task of `id`, or null; tasks are kept in the order of their ids.
    RoutineTask* Find(std::uint64_t id) const;

    static constexpr std::size_t kMaxSpareTasks = 4096;

    const Time& time_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::size_t dead_ = 0;  // dead tasks not yet swept
    bool closing_ = false;  // owners may be gone: their counts are not touched
    std::vector<std::unique_ptr<RoutineTask>> spare_;  // finished tasks, reused by Start
    std::uint64_t nextId_ = 1;
    int passDepth_ = 0;
};

}  // namespace rg::platform
