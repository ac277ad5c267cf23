#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

// A move-only std::function that keeps a callable of up to Size bytes inside itself. std::function
// allocates for anything that is not trivially copyable and larger than two pointers, which is every
// lambda holding an eng::Ref; callbacks made in play (a tween's end) would then allocate each time.
// The default room takes a Ref and a std::function (a popup's callback once it has opened). Larger
// callables still work, on the heap.
template <class Signature, size_t Size = 64>
class InlineFunction;

template <class R, class... A, size_t Size>
class InlineFunction<R(A...), Size> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <
        class F, class D = std::decay_t<F>,
        class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, A...>>>
    InlineFunction(F&& f) {                                     // NOLINT: converts like std::function
        if constexpr (std::is_constructible_v<bool, const D&>)  // an empty std::function, a null pointer
            if (!static_cast<bool>(f)) return;
        if constexpr (Fits<D>()) {
            ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
            ops_ = &InlineOps<D>;
        } else {
            ::new (static_cast<void*>(buffer_)) D*(new D(std::forward<F>(f)));
            ops_ = &HeapOps<D>;
        }
    }
    InlineFunction(InlineFunction&& o) noexcept { Take(o); }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            Clear();
            Take(o);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Clear();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Clear(); }

    explicit operator bool() const { return ops_ != nullptr; }
    R operator()(A... args) const {
        return ops_->call(const_cast<std::byte*>(buffer_), std::forward<A>(args)...);
    }

private:
    struct Ops {
        R (*call)(void*, A&&...);
        void (*move)(void* to, void* from);  // and destroys `from`
        void (*destroy)(void*);
    };
    template <class D>
    static constexpr bool Fits() {
        return sizeof(D) <= Size && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }
    template <class D>
    static constexpr Ops InlineOps = {
        [](void* p, A&&... a) -> R { return (*static_cast<D*>(p))(std::forward<A>(a)...); },
        [](void* to, void* from) {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* p) { static_cast<D*>(p)->~D(); }};
    template <class D>
    static constexpr Ops HeapOps = {
        [](void* p, A&&... a) -> R { return (**static_cast<D**>(p))(std::forward<A>(a)...); },
        [](void* to, void* from) { ::new (to) D*(*static_cast<D**>(from)); },
        [](void* p) { delete *static_cast<D**>(p); }};

    void Take(InlineFunction& o) {
        if (!o.ops_) return;
        o.ops_->move(buffer_, o.buffer_);
        ops_ = o.ops_;
        o.ops_ = nullptr;
    }
    void Clear() {
        if (!ops_) return;
        const Ops* ops = ops_;
        ops_ = nullptr;
        ops->destroy(buffer_);
    }

    alignas(std::max_align_t) std::byte buffer_[Size];
    const Ops* ops_ = nullptr;
};

}  // namespace eng
