/*
 * Feeds hand-built SDL events to the translator and checks the two things that come out: the
 * Action returned at once, and the input the game reads after the next world step. The fixture
 * holds the world, its input service and the translator for one test. Both input and translator
 * carry state from event to event, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlEventTranslator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

using eng::Key;
using eng::SdlEventTranslator;
using Action = SdlEventTranslator::Action;

// SDL_Event is a union, so only the member that matches the type may be filled. Every type but
// motion is built as a left button event.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

// Finger positions are fractions of the window, 0 to 1 from the top left, unlike the mouse's
// window units. The default touch device must differ from SDL_MOUSE_TOUCHID, which marks touches
// made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.touchId = touch;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero repeat marks a key down that comes from the key being held, not from a new press.
SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

class Translator : public testing::Test {
protected:
    void SetUp() override { t.SetSizes(540, 960, 1080, 1920); }  // a 2x high-DPI window
    // Latches what was fed as the next frame's input.
    const eng::Input& Frame() {
        world.Step(1.0f / 60);
        return input;
    }
    eng::World world;
    // Declared after world, because its initializer asks world for the service.
    eng::Input& input = world.GetService<eng::Input>();
    SdlEventTranslator t;
};

TEST_F(Translator, PointerPositionsAreDrawablePixelsFromTheBottomLeft) {
    struct Case {
        SDL_Event event;
        eng::Vec2 expected;
    };
    // Mouse points are doubled and flipped: (270, 480) becomes x 540 and y 1920 - 960 = 960.
    // Finger points scale by the drawable size: (0.25, 0.75) becomes x 270 and y 1920 - 1440 =
    // 480. The finger up carries the same id as the down before it, since another finger's events
    // would be ignored.
    const Case cases[] = {
        {Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), {0, 1920}},
        {Mouse(SDL_MOUSEBUTTONUP, 270, 480), {540, 960}},
        {Mouse(SDL_MOUSEMOTION, 540, 960), {1080, 0}},
        {Finger(SDL_FINGERDOWN, 3, 0.25f, 0.75f), {270, 480}},
        {Finger(SDL_FINGERUP, 3, 1.0f, 0.0f), {1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.type);
        EXPECT_EQ(t.Translate(c.event, input), Action::None);
        const eng::Input& in = Frame();
        EXPECT_FLOAT_EQ(in.PointerPosition().x, c.expected.x);
        EXPECT_FLOAT_EQ(in.PointerPosition().y, c.expected.y);
    }
}

TEST_F(Translator, MouseAndFirstFingerAreThePointerAndNothingCountsTwice) {
    t.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), input);
    // SDL's mouse echo of the touch, and a second finger, are ignored.
    t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), input);
    t.Translate(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), input);
    EXPECT_TRUE(Frame().PointerDown());
    // Reads input directly, because another Frame() would step the world on to the next frame.
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 540);
    t.Translate(Finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f), input);
    t.Translate(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f), input);
    EXPECT_TRUE(Frame().PointerHeld()) << "the second finger lifting does not release the pointer";
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 540);
    t.Translate(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), input);
    EXPECT_TRUE(Frame().PointerUp());
    // A touch that SDL made from the mouse is dropped: the mouse itself already counted.
    t.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), input);
    // Finger 7 has lifted by now, so this touch is refused for its device and not because another
    // finger holds the pointer.
    EXPECT_FALSE(Frame().PointerDown());
    // Other mouse buttons do not press the pointer.
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    right.button.button = SDL_BUTTON_RIGHT;
    t.Translate(right, input);
    EXPECT_FALSE(Frame().PointerDown());
}

TEST_F(Translator, KeysAndWindowActions) {
    struct Case {
        const char* name;
        SDL_Event event;
        Action action;
        // Whether the key must read as pressed in the next frame. Rows without a key event name
        // Escape only to show that nothing was pressed.
        bool fed;
        Key key;
    };
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    // F11 both toggles full screen and reaches the game, while alt+enter toggles and is kept from
    // it, so that Enter does not also act there.
    const Case cases[] = {
        {"escape", KeyDown(SDLK_ESCAPE), Action::None, true, Key::Escape},
        {"android back", KeyDown(SDLK_AC_BACK), Action::None, true, Key::Escape},
        {"delete", KeyDown(SDLK_DELETE), Action::None, true, Key::Delete},
        {"enter", KeyDown(SDLK_RETURN), Action::None, true, Key::Enter},
        {"alt+enter", KeyDown(SDLK_RETURN, KMOD_LALT), Action::ToggleFullscreen, false, Key::Enter},
        {"f11", KeyDown(SDLK_F11), Action::ToggleFullscreen, true, Key::F11},
        {"f2", KeyDown(SDLK_F2), Action::None, true, Key::F2},
        {"held escape repeating", KeyDown(SDLK_ESCAPE, KMOD_NONE, 1), Action::None, false, Key::Escape},
        {"window close", close, Action::Quit, false, Key::Escape},
        {"quit", quit, Action::Quit, false, Key::Escape},
        {"resize", resize, Action::Resized, false, Key::Escape},
        {"focus lost", focusLost, Action::Suspend, false, Key::Escape},
        {"sent to the background", background, Action::Suspend, false, Key::Escape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(t.Translate(c.event, input), c.action);
        // The step inside Frame() gives each row a frame of its own, so a press from one row
        // cannot count for the next.
        EXPECT_EQ(Frame().KeyPressed(c.key), c.fed);
    }
}

}  // namespace
