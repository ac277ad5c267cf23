/*
 * Keeps up to N values in an inline array and moves them to a std::vector at the push that exceeds
 * N. spilled_ says which buffer is live, and data() makes that choice for iteration, indexing and
 * comparison alike. size_ counts the elements in both states.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace eng {

// A vector of plain values that keeps its first N inside itself: short lists made in play (a tile's
// partners, a meld) cost no allocation. Past N it moves to the heap and goes on working.
template <class T, size_t N>
class SmallVector {
    static_assert(std::is_trivially_copyable_v<T>, "SmallVector holds plain values");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using size_type = size_t;

    SmallVector() = default;
    SmallVector(std::initializer_list<T> values) {
        for (const T& v : values) push_back(v);
    }

    void push_back(const T& v) {
        if (!spilled_ && size_ < N) {
            inline_[size_++] = v;
            return;
        }
        // With N = 4, the fifth push copies the four inline values to the heap and appends there.
        // Pointers and iterators taken before it still point at the inline array, which is no
        // longer read.
        if (!spilled_) {
            heap_.assign(inline_.begin(), inline_.begin() + static_cast<std::ptrdiff_t>(size_));
            spilled_ = true;
        }
        heap_.push_back(v);
        ++size_;
    }
    // The heap vector keeps its capacity, so a later spill can reuse it.
    void clear() {
        size_ = 0;
        spilled_ = false;
        heap_.clear();
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return spilled_ ? heap_.data() : inline_.data(); }
    const T* data() const { return spilled_ ? heap_.data() : inline_.data(); }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    // Needs at least one element: size_ - 1 wraps around at 0.
    T& back() { return data()[size_ - 1]; }
    const T& front() const { return data()[0]; }
    const T& back() const { return data()[size_ - 1]; }

    friend bool operator==(const SmallVector& a, const SmallVector& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::array<T, N> inline_{};
    size_t size_ = 0;
    bool spilled_ = false;
    std::vector<T> heap_;
};

}  // namespace eng
