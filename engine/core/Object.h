#pragma once

#include <memory>

namespace eng {

// Base of everything a handle can point at (scene objects, components). The life token is shared with
// every Ref to this object and flips to dead when the object is destroyed, so a Ref never dangles.
class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    const std::shared_ptr<bool>& LifeToken() const { return alive_; }
    bool Alive() const { return *alive_; }

protected:
    // Called by the owner when the object is being torn down, before its destructor runs.
    void MarkDead() { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_;
};

// A non-owning reference that knows when its object is gone. Get() returns null after destruction.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->LifeToken() : nullptr) {}

    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

    T* Get() const { return token_ && *token_ ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<bool> token_;
};

}  // namespace eng
