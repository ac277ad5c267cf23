#pragma once

#include <cstddef>

namespace eng {

// Storage of timed tasks' coroutine frames. A finished task's frame goes back to a free list of its size
// class and the next task of that class takes it, so a task started in play (a tip's timer) allocates
// nothing; a few frames of each class are made when a world is built. Frames larger than the largest
// class come from the heap as usual. The game's one thread uses it.
class TaskFrames {
public:
    static void* Take(size_t bytes);
    static void Give(void* frame, size_t bytes);
    // Fills the free lists once; later calls do nothing.
    static void Prewarm();
};

}  // namespace eng
