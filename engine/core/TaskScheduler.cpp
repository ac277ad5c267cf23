/*
 * Drives coroutines from a flat list: an awaitable writes its wait and the current frame on the
 * promise, and ResumeDue compares them with the clocks and resumes what is due. While iterating_
 * is above zero, Start, Stop and StopOwnedBy leave ended entries in place, so the indices used by
 * ResumeDue and Resume stay valid. The Compact that closes ResumeDue drops them.
 */
#include "engine/core/TaskScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

// Returning from here takes the coroutine to its final suspend point, so Resume sees done() and
// destroys it.
void Task::promise_type::unhandled_exception() {
    // Nothing may cross a frame boundary: log and let the task end.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("task ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("task ended by an unknown exception");
    }
}

namespace {
void Record(Task::Handle h, WaitKind kind, double until) {
    auto& p = h.promise();
    p.wait = kind;
    p.until = until;
    // ResumeDue skips the task until the frame number exceeds this one, so even a wait of zero
    // seconds lasts until a later frame.
    p.suspendedAt = World::Current() ? World::Current()->GetTime().FrameCount() : 0;
}
}  // namespace

void WaitSeconds::await_suspend(Task::Handle h) const noexcept {
    const World* w = World::Current();
    // Stored as an absolute time: a wait of 0.5 begun at 10 ends at 10.5. Scaled time stands still
    // at time scale 0, and the wait with it.
    Record(h, WaitKind::Scaled, (w ? w->GetTime().ScaledTime() : 0.0) + seconds);
}

void WaitRealtime::await_suspend(Task::Handle h) const noexcept {
    const World* w = World::Current();
    Record(h, WaitKind::Realtime, (w ? w->GetTime().RealTime() : 0.0) + seconds);
}

void NextFrame::await_suspend(Task::Handle h) const noexcept {
    Record(h, WaitKind::NextFrame, 0);
}

TaskScheduler::~TaskScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

// Runs the task to its first wait before returning, so the id may belong to a task that has
// already ended. An empty task gives 0, which no entry uses because ids start at 1.
TaskId TaskScheduler::Start(const Component* owner, Task task) {
    Task::Handle h = task.Release();
    if (!h) return 0;
    const TaskId id = nextId_++;
    entries_.push_back({id, h, owner, false, false});
    Resume(entries_.size() - 1);
    if (!iterating_) Compact();
    return id;
}

void TaskScheduler::Resume(size_t index) {
    entries_[index].running = true;
    ++iterating_;
    Task::Handle h = entries_[index].handle;
    h.resume();
    --iterating_;
    Entry& e = entries_[index];  // the vector may have grown while the task ran
    e.running = false;
    // final_suspend keeps a finished frame alive, so it has to be destroyed here.
    if (e.stopped || h.done()) {
        h.destroy();
        e.handle = {};
        e.stopped = true;
    }
}

void TaskScheduler::Stop(TaskId id) {
    for (auto& e : entries_) {
        if (e.id != id || e.stopped) continue;
        e.stopped = true;
        // A coroutine must not be destroyed while it executes; when running, it is only marked and
        // Resume destroys it after control comes back.
        if (!e.running) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    if (!iterating_) Compact();
}

void TaskScheduler::StopOwnedBy(const Component* owner) {
    for (auto& e : entries_) {
        if (e.owner != owner || e.stopped) continue;
        e.stopped = true;
        if (!e.running) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    if (!iterating_) Compact();
}

bool TaskScheduler::Running(TaskId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id && !e.stopped; });
}

size_t TaskScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void TaskScheduler::ResumeDue(double scaledTime, double realTime, uint64_t frame) {
    constexpr double kSlack = 1e-6;  // frame deltas summed in floating point
    ++iterating_;
    // Tasks started during this pass lie beyond n. Start has already run them to their first wait.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        if (e.stopped || e.running) continue;
        const auto& p = e.handle.promise();
        if (frame <= p.suspendedAt) continue;
        bool due = false;
        switch (p.wait) {
            case WaitKind::None:
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::Scaled:
                // With until at 10.5, a clock at 10.4999995 already counts as due.
                due = scaledTime + kSlack >= p.until;
                break;
            case WaitKind::Realtime:
                due = realTime + kSlack >= p.until;
                break;
        }
        if (due) Resume(i);
    }
    --iterating_;
    Compact();
}

void TaskScheduler::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.stopped; }),
                   entries_.end());
}

}  // namespace eng
