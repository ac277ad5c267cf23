/*
 * Recycles memory blocks through one linked list per size class, shared by the whole process and
 * used without a lock. Take and Give each work out the class from the byte count, so a block must
 * be given back with the size it was taken with.
 */
#include "engine/core/TaskFrames.h"

#include <array>
#include <new>

namespace eng {

namespace {

constexpr std::array<size_t, 4> kClassBytes = {256, 512, 1024, 2048};
// 16 x 256, 8 x 512, 4 x 1024 and 2 x 2048: each class starts with 4096 bytes.
constexpr std::array<int, 4> kPrewarmed = {16, 8, 4, 2};

// A free frame holds the link to the next one.
struct FreeFrame {
    FreeFrame* next;
};

struct Lists {
    std::array<FreeFrame*, kClassBytes.size()> heads{};
    bool prewarmed = false;
};

Lists& State() {
    static Lists lists;
    return lists;
}

// The smallest class that holds `bytes`, or the number of classes when none does.
size_t ClassOf(size_t bytes) {
    // 300 bytes gives class 1 (512); 2049 gives 4, meaning no class.
    size_t c = 0;
    while (c < kClassBytes.size() && kClassBytes[c] < bytes) ++c;
    return c;
}

void Push(size_t c, void* frame) {
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = State().heads[c];
    State().heads[c] = f;
}

}  // namespace

void* TaskFrames::Take(size_t bytes) {
    const size_t c = ClassOf(bytes);
    if (c == kClassBytes.size()) return ::operator new(bytes);
    FreeFrame*& head = State().heads[c];
    // The full class size, since the block may later serve a larger request of this class.
    if (!head) return ::operator new(kClassBytes[c]);
    FreeFrame* f = head;
    head = f->next;
    return f;
}

void TaskFrames::Give(void* frame, size_t bytes) {
    const size_t c = ClassOf(bytes);
    if (c == kClassBytes.size()) {
        ::operator delete(frame);
        return;
    }
    Push(c, frame);
}

void TaskFrames::Prewarm() {
    Lists& lists = State();
    if (lists.prewarmed) return;
    lists.prewarmed = true;
    for (size_t c = 0; c < kClassBytes.size(); ++c)
        for (int i = 0; i < kPrewarmed[c]; ++i) Push(c, ::operator new(kClassBytes[c]));
}

}  // namespace eng
