#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace eng {

class DrawList2D;
class Renderer;
class SdlWindow;
class World;

// Runs a World in a window: each frame polls events into Input and Screen, steps the world by the real
// time since the last frame (clamped, so a stall does not fling the physics), swaps the frame drawn last
// time, then draws the world and the interface list. The first frame is swapped at once, the last one
// when the loop ends. The window, renderer and world must outlive the loop.
class DesktopLoop {
public:
    using InterfaceSource = std::function<const DrawList2D*()>;

    DesktopLoop(World& world, SdlWindow& window, Renderer& renderer);
    ~DesktopLoop();
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    // Called after the world's step each frame; its list is drawn over the scene. Null: none.
    void SetInterface(InterfaceSource source) { interface_ = std::move(source); }
    void SetMaxDelta(float seconds) { maxDelta_ = seconds > 0 ? seconds : 0.1f; }
    // Above zero: every frame advances exactly this long (screenshots, replays); zero: real time.
    void SetFixedDelta(float seconds) { fixedDelta_ = seconds > 0 ? seconds : 0; }
    // Reads back the next drawn frame and writes it as a PNG before it is shown.
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    // Whether the last requested screenshot was written.
    bool ScreenshotWritten() const { return screenshotWritten_; }

    // One frame; false once the window has been asked to close (nothing is stepped then).
    bool Frame();
    // Frames until the window closes or Quit is called.
    void Run();
    void Quit();
    uint64_t Frames() const { return frames_; }
    // Shows the frame drawn last if it has not been yet.
    void Present();

private:
    float NextDelta();

    World& world_;
    SdlWindow& window_;
    Renderer& renderer_;
    InterfaceSource interface_;
    float maxDelta_ = 0.1f;
    float fixedDelta_ = 0;
    uint64_t lastCounter_ = 0;
    uint64_t frames_ = 0;
    std::string screenshotPath_;
    bool screenshotWritten_ = false;
    bool pending_ = false;  // a frame drawn and not yet swapped
};

}  // namespace eng
