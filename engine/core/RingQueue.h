#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

// A first-in first-out queue on one block of storage that it reuses: unlike std::deque, which takes and
// frees a block every few dozen elements, taking and handing back in turn allocates nothing once the
// queue has been as long as it gets.
template <class T>
class RingQueue {
public:
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    T& front() { return slots_[head_]; }
    const T& front() const { return slots_[head_]; }

    void push_back(T value) {
        if (size_ == slots_.size()) Grow();
        slots_[(head_ + size_) % slots_.size()] = std::move(value);
        ++size_;
    }
    void pop_front() {
        slots_[head_] = T{};
        head_ = (head_ + 1) % slots_.size();
        --size_;
    }
    void clear() {
        while (!empty()) pop_front();
    }
    // Room for n values without growing.
    void reserve(size_t n) {
        if (n > slots_.size()) Resize(n);
    }
    size_t capacity() const { return slots_.size(); }

private:
    void Grow() { Resize(slots_.empty() ? 8 : slots_.size() * 2); }
    void Resize(size_t n) {
        std::vector<T> bigger(n);
        for (size_t i = 0; i < size_; ++i) bigger[i] = std::move(slots_[(head_ + i) % slots_.size()]);
        slots_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> slots_;
    size_t head_ = 0;
    size_t size_ = 0;
};

}  // namespace eng
