#pragma once

#include <functional>

namespace eng {

// Hands the frames to whoever owns the loop. On a desktop that is the caller: Run calls `frame` until it
// returns false, then returns. In a browser it is the page: Run returns at once, the browser calls
// `frame` once per animation frame, and `frame` (with all it holds) is destroyed when it returns false.
class PlatformLoop {
public:
    static void Run(std::function<bool()> frame);
};

}  // namespace eng
