#pragma once

#include <SDL2/SDL_events.h>

#include "engine/core/Math.h"

namespace eng {

class Input;

// Turns SDL events into this engine's input: the mouse and the first finger both drive the one
// pointer (touch-synthesised mouse events and mouse-synthesised touches are dropped, so nothing counts
// twice), keys become Input keys (Android's back button is Escape), and window events come back as
// actions for the window to carry out. Pointer positions are drawable pixels, origin bottom-left.
class SdlEventTranslator {
public:
    // Suspend: the game may not come back (focus lost, sent to the background, about to be ended).
    enum class Action { None, Quit, ToggleFullscreen, Resized, Suspend };

    // Window size in SDL's units and the drawable size in pixels; they differ on high-DPI screens.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    Action Translate(const SDL_Event& event, Input& input);

    Vec2 FromWindow(float x, float y) const;
    Vec2 FromNormalized(float x, float y) const;

private:
    Action TranslateKey(const SDL_KeyboardEvent& key, Input& input) const;

    float windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace eng
