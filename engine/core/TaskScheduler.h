#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Task.h"

namespace eng {

class Component;

// Runs the timed tasks of one World. Tasks start at once and run to their first wait; afterwards they
// resume at frame step 4 when their wait is over, at most once per frame. A task stopped while it runs
// (it stops itself, or something it calls does) is destroyed as soon as it suspends.
class TaskScheduler {
public:
    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    TaskId Start(const Component* owner, Task task);
    void Stop(TaskId id);
    void StopOwnedBy(const Component* owner);
    bool Running(TaskId id) const;
    size_t Count() const;

    void ResumeDue(double scaledTime, double realTime, uint64_t frame);

private:
    struct Entry {
        TaskId id = 0;
        Task::Handle handle;
        const Component* owner = nullptr;
        bool running = false;
        bool stopped = false;
    };
    void Resume(size_t index);
    void Compact();

    std::vector<Entry> entries_;
    TaskId nextId_ = 1;
    int iterating_ = 0;
};

}  // namespace eng
