#include "GlTestSupport.h"

#include "engine/backend/sdl/DesktopLoop.h"

namespace gltest {
namespace {

// What the renderer saw of the window whenever it asked the driver something: the renderer takes the
// GL functions by reference, so a copy with two of them wrapped shows when it draws.
struct DrawWatch {
    static inline eng::SdlWindow* window = nullptr;
    static inline std::vector<bool> pendingAtDraw;
    static inline PFNGLGETINTEGERVPROC getIntegerv = nullptr;
    static inline PFNGLCLEARPROC clear = nullptr;

    static void GetIntegerv(GLenum name, GLint* out) {
        pendingAtDraw.push_back(window->FramePending());
        getIntegerv(name, out);
    }
    static void Clear(GLbitfield mask) {
        pendingAtDraw.push_back(window->FramePending());
        clear(mask);
    }
    static eng::GlFunctions Wrap(eng::SdlWindow& w) {
        window = &w;
        pendingAtDraw.clear();
        eng::GlFunctions gl = w.Gl();
        getIntegerv = gl.GetIntegerv;
        clear = gl.Clear;
        gl.GetIntegerv = &DrawWatch::GetIntegerv;
        gl.Clear = &DrawWatch::Clear;
        return gl;
    }
};

// A software driver keeps the work of every frame it has in flight: the loop lets the GPU finish the
// last frame while the next one steps, and draws the next one only once it has.
TEST(HiddenWindowPacing, TheLastFrameOverlapsTheStepButNotTheNextDraw) {
    GlFixture gl;
    if (!gl.Open()) GTEST_SKIP() << "no GL context could be created";
    gl.AddTopCamera();
    const eng::GlFunctions watched = DrawWatch::Wrap(*gl.window);
    eng::Renderer renderer(watched);
    std::vector<bool> pendingAtStep;
    eng::DrawList2D ui;
    {
        eng::DesktopLoop loop(*gl.world, *gl.window, renderer);
        loop.SetFixedDelta(1.0f / 60.0f);
        loop.SetInterface([&]() -> const eng::DrawList2D* {
            pendingAtStep.push_back(gl.window->FramePending());
            return &ui;
        });
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(loop.Frame());
    }
    EXPECT_EQ(pendingAtStep, (std::vector<bool>{false, true, true, true}))
        << "the last frame may still be on the GPU when the next has stepped";
    ASSERT_FALSE(DrawWatch::pendingAtDraw.empty()) << "the renderer asked the driver nothing";
    for (size_t i = 0; i < DrawWatch::pendingAtDraw.size(); ++i)
        EXPECT_FALSE(DrawWatch::pendingAtDraw[i])
            << "call " << i << " drew while the last frame was on the GPU";
    EXPECT_TRUE(gl.window->FramePending()) << "the last frame swapped";
    gl.window->WaitForLastFrame();
    EXPECT_FALSE(gl.window->FramePending());
}

}  // namespace
}  // namespace gltest
