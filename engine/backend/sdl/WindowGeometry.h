#pragma once

struct SDL_Window;

namespace eng::WindowGeometry {

// The size in window units the window system really gave the window; false where SDL's own report
// is the truth (every system but X11). Without a window manager X11 grants no full screen, yet SDL
// then reports the whole display as the window.
bool RealSize(SDL_Window* window, int& w, int& h);

}  // namespace eng::WindowGeometry
