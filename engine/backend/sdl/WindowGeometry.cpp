/*
 * Asks the X server directly for a window's current size, for use when SDL's own idea of it may
 * differ; on other systems it reports that nothing is known.
 */
#include "engine/backend/sdl/WindowGeometry.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace eng::WindowGeometry {

bool RealSize(SDL_Window* window, int& w, int& h) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version to know which struct layout the caller was built with, so it must be
    // filled in before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // SDL has Xlib loaded already; the game does not link it. Asked only when the window changes.
    void* const xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return false;
    using Geometry = decltype(&XGetGeometry);
    const auto geometry = reinterpret_cast<Geometry>(SDL_LoadFunction(xlib, "XGetGeometry"));
    Window root = 0;
    int x = 0, y = 0;
    unsigned int gw = 0, gh = 0, border = 0, depth = 0;
    const bool known = geometry && geometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &gw,
                                            &gh, &border, &depth) != 0;
    SDL_UnloadObject(xlib);
    // A failed query leaves zeros here, so the outputs count only when the result is true.
    w = static_cast<int>(gw);
    h = static_cast<int>(gh);
    return known && w > 0 && h > 0;
#else
    (void)window;
    (void)w;
    (void)h;
    return false;
#endif
}

}  // namespace eng::WindowGeometry
