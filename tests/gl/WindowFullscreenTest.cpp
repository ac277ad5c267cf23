#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

// A real X11 window on a display without a window manager (CTest runs this under xvfb-run): such a
// display grants no full screen, and the game must go on with the size the window really has.
class WindowFullscreen : public ::testing::Test {
protected:
    void SetUp() override {
        const char* on = std::getenv("MELDHEAP_X11_TEST");
        if (!on || std::string(on) != "1") GTEST_SKIP() << "runs under xvfb-run (ctest -R Window.)";
        eng::WindowConfig cfg;
        cfg.videoDriver = "x11";
        cfg.vsync = false;
        window = eng::SdlWindow::Create(cfg);
        ASSERT_NE(window, nullptr);
        Pump();
    }
    void Pump() {
        for (int i = 0; i < 10; ++i) {
            window->PumpEvents(world.GetService<eng::Input>(), world.GetService<eng::Screen>());
            SDL_Delay(10);
        }
    }
    void Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        Pump();
    }
    // A click at a point of the window (window units, origin top-left) as the game reads it.
    eng::Vec2 Click(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        window->PumpEvents(world.GetService<eng::Input>(), world.GetService<eng::Screen>());
        world.Step(1.0f / 60);
        return world.GetService<eng::Input>().PointerPosition();
    }
    void ExpectWindowed(const char* when) {
        SCOPED_TRACE(when);
        const eng::Screen& s = world.GetService<eng::Screen>();
        EXPECT_EQ(window->DrawableWidth(), 540);
        EXPECT_EQ(window->DrawableHeight(), 960);
        EXPECT_EQ(s.Width(), 540);
        EXPECT_EQ(s.Height(), 960);
        const eng::Vec2 p = Click(270, 240);
        EXPECT_NEAR(p.x, 270, 1);
        EXPECT_NEAR(p.y, 720, 1);  // the game's screen points start at the bottom
    }

    eng::World world;
    std::unique_ptr<eng::SdlWindow> window;
};

TEST_F(WindowFullscreen, ToggledWithoutAWindowManagerTheLayoutKeepsTheRealSizeAndComesBack) {
    ExpectWindowed("at the start");
    Key(SDLK_F11);
    EXPECT_TRUE(window->Fullscreen());
    ExpectWindowed("full screen asked, not granted");
    Key(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(window->Fullscreen());
    ExpectWindowed("back in the window");
    Key(SDLK_F11);
    Key(SDLK_F11);
    EXPECT_FALSE(window->Fullscreen());
    ExpectWindowed("after a second round");
}

}  // namespace
