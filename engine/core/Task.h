#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/TaskFrames.h"

namespace eng {

enum class WaitKind { None, NextFrame, Scaled, Realtime };

// The return type of a timed task: a C++20 coroutine that suspends on WaitSeconds, WaitRealtime or
// NextFrame. A task is started through Component::StartTask, which owns it from then on.
class Task {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;          // scaled or real time at which the wait ends
        uint64_t suspendedAt = 0;  // frame of the last suspension; a task resumes at most once a frame

        Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from TaskFrames, which reuses those of finished tasks.
        static void* operator new(size_t bytes) { return TaskFrames::Take(bytes); }
        static void operator delete(void* frame, size_t bytes) { TaskFrames::Give(frame, bytes); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Awaitables. Each records its wait on the promise; the scheduler decides when to resume.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

using TaskId = uint64_t;

}  // namespace eng
