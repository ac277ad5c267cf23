#pragma once

#include <memory>
#include <vector>

namespace eng {

// Vectors lent for the length of a call and taken back with their capacity kept, so code that runs every
// frame builds its lists without allocating once the pool is warm. Re-entrant: a call made while a lease
// is out (SetActive from inside an OnEnable) gets a vector of its own.
template <class T>
class ScratchVectors {
public:
    class Lease {
    public:
        Lease(ScratchVectors& pool, std::unique_ptr<std::vector<T>> v) : pool_(pool), v_(std::move(v)) {}
        ~Lease() {
            v_->clear();
            pool_.free_.push_back(std::move(v_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() { return *v_; }
        std::vector<T>* operator->() { return v_.get(); }

    private:
        ScratchVectors& pool_;
        std::unique_ptr<std::vector<T>> v_;
    };

    Lease Borrow() {
        if (free_.empty()) return Lease(*this, std::make_unique<std::vector<T>>());
        std::unique_ptr<std::vector<T>> v = std::move(free_.back());
        free_.pop_back();
        return Lease(*this, std::move(v));
    }

private:
    std::vector<std::unique_ptr<std::vector<T>>> free_;
};

}  // namespace eng
