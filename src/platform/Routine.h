#pragma once
// Timed sequences as C++20 coroutines. A component starts one with StartRoutine(SomeRoutine());
// inside, `co_await Wait(s)`, `WaitRealtime(s)`, `WaitUntil(pred)`, `NextFrame()`,
// `NextFixedStep()` or another Routine (which then runs nested, to its end). A routine runs at
// once up to its first wait. Stopping one destroys its frame, so RAII clean-up in it still runs.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace rg::platform {

struct RoutineTask;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Frames come from a per-thread cache of recycled blocks, so starting a routine in
        // steady state (a pooled effect's delayed return, say) does not touch the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle GetHandle() const { return handle_; }

    // Awaiting a routine runs it nested: the caller resumes when it ends.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.handle_; }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();
};

inline Routine::NestedAwaiter Routine::operator co_await() && {
    return NestedAwaiter{std::move(*this)};
}

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, FixedStep };

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitUntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Game-time seconds (frozen while the time scale is 0).
inline WaitAwaiter Wait(double seconds) { return {WaitKind::GameSeconds, seconds}; }
// Real seconds, independent of the time scale.
inline WaitAwaiter WaitRealtime(double seconds) { return {WaitKind::RealSeconds, seconds}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
inline WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep, 0}; }
// Tested at once (no suspension when already true), then once per frame.
inline WaitUntilAwaiter WaitUntil(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

// A started routine, to stop it later. Stale handles are harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace rg::platform
