#pragma once

// The coroutine types the engine's tasks are built on. Standard libraries that predate C++20's
// <coroutine> (the libc++ of Debian's Emscripten) still ship the same types under
// <experimental/coroutine>; the compiler accepts either.
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eng::coro
#endif
