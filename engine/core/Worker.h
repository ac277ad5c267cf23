#pragma once

#include <future>
#include <system_error>
#include <utility>

namespace eng {

// Work handed to another thread; its result is taken with get(). A build without threads (the
// MELDHEAP_NO_THREADS option, a web build without pthreads, where std::async would hang) and a process
// that cannot start one more thread do the work on the caller's thread when the result is asked for.
// The work must touch nothing the caller's thread uses meanwhile (no scene object, no World).
template <class Fn>
auto RunAsync(Fn fn) -> std::future<decltype(fn())> {
#if defined(MELDHEAP_NO_THREADS) || (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
    return std::async(std::launch::deferred, std::move(fn));
#else
    try {
        return std::async(std::launch::async, fn);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, std::move(fn));
    }
#endif
}

}  // namespace eng
