/*
 * Maps each SDL event either to calls on the input or to an action handed back to the caller,
 * never touching the window itself. Pointer events pass through one of two conversions, from
 * window units for the mouse and from 0..1 fractions for touch, and both end in the same
 * bottom-left pixel space. SetSizes has to be called again after each size change, since both
 * conversions use the sizes it stored. The only other state is which finger currently drives the
 * pointer.
 */
#include "engine/backend/sdl/SdlEventTranslator.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace eng {

// Sizes are raised to at least 1, so a window reporting zero cannot cause a division by zero in
// FromWindow.
void SdlEventTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowW_ = static_cast<float>(std::max(windowWidth, 1));
    windowH_ = static_cast<float>(std::max(windowHeight, 1));
    drawableW_ = static_cast<float>(std::max(drawableWidth, 1));
    drawableH_ = static_cast<float>(std::max(drawableHeight, 1));
}

// Scales to pixels and flips y, as SDL counts from the top. With a 540x960 window and a 1080x1920
// drawable, (270, 240) becomes (540, 1440).
Vec2 SdlEventTranslator::FromWindow(float x, float y) const {
    return {x * drawableW_ / windowW_, drawableH_ - y * drawableH_ / windowH_};
}

// Touch coordinates are fractions of the window, so only the drawable size matters: (0.5, 0.25) on
// 1080x1920 gives (540, 1440).
Vec2 SdlEventTranslator::FromNormalized(float x, float y) const {
    return {x * drawableW_, (1.0f - y) * drawableH_};
}

SdlEventTranslator::Action SdlEventTranslator::Translate(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_QUIT:
            return Action::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_TERMINATING:
            return Action::Suspend;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return Action::Quit;
            // A browser tab hidden is a phone's app sent to the background.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN)
                return Action::Suspend;
            // SDL sends this for size changes made by the program as well as by the user, unlike
            // SDL_WINDOWEVENT_RESIZED.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return Action::Resized;
            return Action::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return Action::None;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.FeedPointerDown(
                    FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            else
                input.FeedPointerUp(
                    FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return Action::None;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.FeedPointerMove(
                    FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return Action::None;
        case SDL_MOUSEWHEEL:
            // A flipped direction means the system has reversed the values (natural scrolling);
            // negating them gives the same sign on each setup.
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                input.FeedWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY
                                                                            : e.wheel.preciseY);
            return Action::None;
        case SDL_FINGERDOWN:
            // While one finger is down, further fingers are ignored. They do not take over when
            // the first lifts either, since their id never matches finger_; a new touch is needed.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerDown_) return Action::None;
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            input.FeedPointerDown(FromNormalized(e.tfinger.x, e.tfinger.y));
            return Action::None;
        case SDL_FINGERMOTION:
            if (fingerDown_ && e.tfinger.fingerId == finger_ && e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                input.FeedPointerMove(FromNormalized(e.tfinger.x, e.tfinger.y));
            return Action::None;
        case SDL_FINGERUP:
            // Only the finger that pressed may release, so lifting a second one does not end the
            // drag.
            if (fingerDown_ && e.tfinger.fingerId == finger_ && e.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                fingerDown_ = false;
                input.FeedPointerUp(FromNormalized(e.tfinger.x, e.tfinger.y));
            }
            return Action::None;
        case SDL_KEYDOWN:
            return TranslateKey(e.key, input);
        default:
            return Action::None;
    }
}

SdlEventTranslator::Action SdlEventTranslator::TranslateKey(const SDL_KeyboardEvent& key,
                                                            Input& input) const {
    // A held key counts once, which also keeps a held F11 from flipping fullscreen back and forth.
    if (key.repeat) return Action::None;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            input.FeedKey(Key::Escape);
            break;
        case SDLK_DELETE:
            input.FeedKey(Key::Delete);
            break;
        case SDLK_BACKSPACE:
            input.FeedKey(Key::Backspace);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Alt+Enter is used up by the toggle and does not reach the input as Enter, whereas
            // F11 below is both fed and acted on.
            if (alt) return Action::ToggleFullscreen;
            input.FeedKey(Key::Enter);
            break;
        case SDLK_SPACE:
            input.FeedKey(Key::Space);
            break;
        case SDLK_TAB:
            input.FeedKey(Key::Tab);
            break;
        case SDLK_LEFT:
            input.FeedKey(Key::Left);
            break;
        case SDLK_RIGHT:
            input.FeedKey(Key::Right);
            break;
        case SDLK_UP:
            input.FeedKey(Key::Up);
            break;
        case SDLK_DOWN:
            input.FeedKey(Key::Down);
            break;
        case SDLK_F1:
            input.FeedKey(Key::F1);
            break;
        case SDLK_F2:
            input.FeedKey(Key::F2);
            break;
        case SDLK_F3:
            input.FeedKey(Key::F3);
            break;
        case SDLK_F4:
            input.FeedKey(Key::F4);
            break;
        case SDLK_F11:
            input.FeedKey(Key::F11);
            return Action::ToggleFullscreen;
        default:
            break;
    }
    return Action::None;
}

}  // namespace eng
