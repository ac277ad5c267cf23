#pragma once

#include <functional>
#include <string>

#include "engine/backend/sdl/DesktopLoop.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace eng {

class World;

struct CaptureOptions {
    int width = 1080;
    int height = 1920;
    int frames = 1;  // frames stepped and drawn; the last one is written
    // When set, the first frame drawn after it holds is written instead (frames is then the most).
    std::function<bool()> until;
    float frameSeconds = 1.0f / 60.0f;
    GlProfile profile = GlProfile::Auto;
    DesktopLoop::InterfaceSource ui;
};

// Renders a world without a visible window (the "offscreen" video driver unless SDL_VIDEODRIVER says
// otherwise) and writes a PNG. The world's Screen is set to the capture size first; build the scene
// after that if its layout depends on the size.
class OffscreenCapture {
public:
    // False, logged, when no GL context could be made or the file not written.
    static bool Run(World& world, const std::string& path, const CaptureOptions& options);
};

}  // namespace eng
