#include "engine/backend/sdl/PlatformLoop.h"

#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__

namespace {

void BrowserFrame(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if ((*frame)()) return;
    emscripten_cancel_main_loop();
    delete frame;  // Run handed it to the browser's loop; it ends here
}

}  // namespace

void PlatformLoop::Run(std::function<bool()> frame) {
    // 0 fps: requestAnimationFrame, the display's own pace. Not simulated as an endless loop, so main
    // returns and the page stays responsive.
    emscripten_set_main_loop_arg(
        &BrowserFrame, std::make_unique<std::function<bool()>>(std::move(frame)).release(), 0, false);
}

#else

void PlatformLoop::Run(std::function<bool()> frame) {
    while (frame()) {
    }
}

#endif

}  // namespace eng
