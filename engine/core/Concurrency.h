#pragma once

#include <future>
#include <system_error>

namespace eng {

// Whether this build can start threads. A browser build has none unless it was built with pthreads
// (and then only on a cross-origin isolated page); there std::async(std::launch::async) blocks for
// ever instead of failing, so work must run inline.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

// Runs fn on a worker thread, or on the caller's when it calls get() where no thread can be had. Fit
// for pure work whose result does not depend on where it ran.
template <class Fn>
auto RunAsync(Fn fn) {
    if constexpr (kHasThreads) {
        try {
            return std::async(std::launch::async, fn);
        } catch (const std::system_error&) {
        }
    }
    return std::async(std::launch::deferred, fn);
}

}  // namespace eng
