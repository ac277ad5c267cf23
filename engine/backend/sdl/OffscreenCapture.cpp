/*
 * Steps a world in a hidden window for a bounded number of frames, saves the last one as an image
 * and reports whether it was written.
 */
#include "engine/backend/sdl/OffscreenCapture.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace eng {

bool OffscreenCapture::Run(World& world, const std::string& path, const CaptureOptions& options) {
    WindowConfig cfg;
    cfg.width = options.width;
    cfg.height = options.height;
    cfg.hidden = true;
    cfg.resizable = false;
    cfg.vsync = false;
    cfg.profile = options.profile;
    const auto window = SdlWindow::Create(cfg);
    if (!window) return false;
    bool written = false;
    {
        // The inner scope destroys the loop and renderer while the window's GL context still
        // exists.
        Renderer renderer(window->Gl());
        DesktopLoop loop(world, *window, renderer);
        loop.SetFixedDelta(options.frameSeconds);
        loop.SetInterface(options.ui);
        const int frames = std::max(options.frames, 1);
        for (int i = 0; i < frames; ++i) {
            // Decided before the frame runs, because the screenshot has to be requested ahead of
            // drawing.
            const bool last = i == frames - 1 || (options.until && options.until());
            if (last) loop.RequestScreenshot(path);
            if (!loop.Frame() || last) break;
        }
        written = loop.ScreenshotWritten();
    }
    return written;
}

}  // namespace eng
