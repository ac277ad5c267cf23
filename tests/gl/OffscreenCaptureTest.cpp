/*
 * Checks the paths that turn a running world into shown or saved frames: the one-call offscreen
 * capture, the desktop loop and the frame pacer. Captures are read back from their PNG files and
 * compared pixel by pixel, while the loop is driven one Frame at a time with SDL events pushed
 * into the queue beforehand. Timing is checked with lower bounds or a clamped delta, so a slow
 * machine doesn't fail the tests. Tests that need a GL context skip when none can be made.
 */
#include "GlTestSupport.h"

#include <SDL2/SDL_events.h>

#include <chrono>
#include <filesystem>
#include <thread>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "data/TempDir.h"
#include "engine/backend/sdl/DesktopLoop.h"
#include "engine/backend/sdl/FramePacer.h"
#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/input/Input.h"

namespace gltest {
namespace {

namespace fs = std::filesystem;

struct Png {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Rows are stored top first with four bytes per pixel: in a 270-wide image, (135, 240) starts
    // at byte (240 * 270 + 135) * 4 = 259740.
    Rgb At(int x, int yFromTop) const {
        const size_t i = (static_cast<size_t>(yFromTop) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

Png LoadPng(const fs::path& path) {
    Png png;
    int n = 0;
    // The last argument asks for four channels whatever the file holds. On failure data is null
    // and rgba stays empty, so check the size before calling At.
    uint8_t* data = stbi_load(path.c_str(), &png.width, &png.height, &n, 4);
    if (data) {
        png.rgba.assign(data, data + static_cast<size_t>(png.width) * png.height * 4);
        stbi_image_free(data);
    }
    return png;
}

// A world with a camera over a red box on a grey table and a blue interface strip along the bottom.
struct SmallScene {
    eng::World world;
    eng::DrawList2D ui;
    SmallScene() {
        eng::SceneObject& camObj = world.CreateObject("Camera");
        camObj.GetTransform().SetPosition({0, 10, 0});
        camObj.GetTransform().SetEulerAngles({90, 0, 0});
        camObj.AddComponent<eng::Camera>()->background = {0, 0, 0, 0};  // alpha must not leak into the file
        eng::SceneObject& box = world.CreateObject("Box");
        box.AddComponent<eng::MeshFilter>()->SetMesh(eng::Mesh::Box("box", {2, 2, 2}));
        box.AddComponent<eng::MeshRenderer>()->SetMaterial(GlFixture::Unlit({1, 0, 0, 1}));
        const Color blue{0, 0, 1, 1};
        // The strip is 270 by 20 pixels with y counted from the bottom, as wide as the image the
        // first capture test asks for. A null texture leaves the plain vertex colour.
        const eng::UIVertex v[4] = {{{0, 0}, {0, 1}, blue},
                                    {{0, 20}, {0, 0}, blue},
                                    {{270, 20}, {1, 0}, blue},
                                    {{270, 0}, {1, 1}, blue}};
        ui.AddQuad(nullptr, v);
    }
};

TEST(OffscreenCapture, WritesTheFrameTopRowFirstAndOpaque) {
    SmallScene scene;
    eng::CaptureOptions opt;
    opt.width = 270;
    opt.height = 480;
    opt.frames = 3;
    opt.ui = [&] { return &scene.ui; };
    const TempDir dir;
    const fs::path path = dir / "capture.png";
    // Run returns false both without a context and on a real fault; a missing file is taken as the
    // first and skips, a file that exists as the second and fails.
    if (!eng::OffscreenCapture::Run(scene.world, path.string(), opt)) {
        if (!fs::exists(path)) GTEST_SKIP() << "no GL context could be created";
        FAIL() << "capture reported failure";
    }
    const Png png = LoadPng(path);
    ASSERT_EQ(png.width, 270);
    ASSERT_EQ(png.height, 480);
    EXPECT_EQ(scene.world.GetTime().FrameCount(), 3u);
    // Starts at byte 3 and steps by 4, so only alpha is read; i / 4 is the pixel's index.
    for (size_t i = 3; i < png.rgba.size(); i += 4) ASSERT_EQ(png.rgba[i], 255) << "pixel " << i / 4;
    // The camera looks straight down at the origin, so the box covers the middle. Row 470 of 480
    // is 9 pixels above the bottom, inside the 20-pixel strip, and row 5 shows the black
    // background.
    EXPECT_TRUE(Near(png.At(135, 240), Rgb{255, 0, 0}));
    EXPECT_TRUE(Near(png.At(135, 470), Rgb{0, 0, 255})) << "the strip at the bottom of the screen";
    EXPECT_TRUE(Near(png.At(135, 5), Rgb{0, 0, 0}));
}

TEST(OffscreenCapture, UnwritablePathFailsWithALogLine) {
    SmallScene scene;
    eng::CaptureOptions opt;
    opt.width = 64;
    opt.height = 64;
    LogCapture log;
    EXPECT_FALSE(eng::OffscreenCapture::Run(scene.world, "/nonexistent-dir/shot.png", opt));
    // Without a context Run also returns false, so the check above holds either way; the log tells
    // whether the path was ever tried.
    if (log.Contains("no GL context")) GTEST_SKIP() << "no GL context could be created";
    EXPECT_TRUE(log.Contains("cannot write /nonexistent-dir/shot.png"));
}

class DesktopLoopTest : public testing::Test {
protected:
    void SetUp() override {
        if (!gl.Open()) GTEST_SKIP() << "no GL context could be created";
        gl.AddTopCamera();
        loop = std::make_unique<eng::DesktopLoop>(*gl.world, *gl.window, *gl.renderer);
    }
    // The loop was built on the fixture's world, window and renderer, so it goes while they are
    // still alive. This also runs after a skipped SetUp, when there is no loop and reset does
    // nothing.
    void TearDown() override { loop.reset(); }
    GlFixture gl;
    std::unique_ptr<eng::DesktopLoop> loop;
};

TEST_F(DesktopLoopTest, StepsClampedRealTimeAndStopsWhenTheWindowCloses) {
    EXPECT_EQ(gl.world->GetService<eng::Screen>().Width(), GlFixture::kWidth);
    loop->SetMaxDelta(0.05f);
    ASSERT_TRUE(loop->Frame());
    // 120 ms is well over the 50 ms limit, so the measured delta has to be cut to 0.05.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    ASSERT_TRUE(loop->Frame());
    EXPECT_FLOAT_EQ(gl.world->GetTime().UnscaledDeltaTime(), 0.05f) << "a stall is clamped";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Taken before the closing Frame, so that a step made during it would show as a higher count.
    const uint64_t frames = gl.world->GetTime().FrameCount();
    EXPECT_FALSE(loop->Frame());
    EXPECT_EQ(gl.world->GetTime().FrameCount(), frames) << "no step after the close";
    loop->Run();  // returns at once
}

TEST_F(DesktopLoopTest, FixedDeltaAndScreenshotOfTheDrawnFrame) {
    loop->SetFixedDelta(0.02f);
    const TempDir dir;
    const fs::path path = dir / "loop.png";
    // Asked for before the frame is drawn; that same Frame call writes the file.
    loop->RequestScreenshot(path.string());
    ASSERT_TRUE(loop->Frame());
    EXPECT_FLOAT_EQ(gl.world->GetTime().UnscaledDeltaTime(), 0.02f);
    EXPECT_TRUE(loop->ScreenshotWritten());
    const Png png = LoadPng(path);
    EXPECT_EQ(png.width, GlFixture::kWidth);
    // The background 0.1, 0.1, 0.2 times 255 is 25.5, 25.5, 51, which rounds to 26, 26, 51.
    EXPECT_TRUE(Near(png.At(10, 10), Rgb{26, 26, 51})) << "the camera's background";
}

// Notes how many frames the window had shown when each step ran.
class SwapWatch : public eng::Component {
public:
    // Holds references only, so the window and the vector must outlive every step of the world
    // this component is in.
    SwapWatch(const eng::SdlWindow& window, std::vector<uint64_t>& seen) : window_(window), seen_(seen) {}
    void Update() override { seen_.push_back(window_.Swaps()); }

private:
    const eng::SdlWindow& window_;
    std::vector<uint64_t>& seen_;
};

TEST_F(DesktopLoopTest, ShowsAFrameAfterTheNextStepTheFirstAtOnceTheLastAtTheEnd) {
    std::vector<uint64_t> seen;
    gl.world->CreateObject("watch").AddComponent<SwapWatch>(*gl.window, seen);
    ASSERT_TRUE(loop->Frame());
    EXPECT_EQ(gl.window->Swaps(), 1u) << "the first frame at once";
    ASSERT_TRUE(loop->Frame());
    EXPECT_EQ(gl.window->Swaps(), 1u) << "the second waits for the third's step";
    ASSERT_TRUE(loop->Frame());
    EXPECT_EQ(gl.window->Swaps(), 2u);
    // The first step sees 0 swaps. The second sees 1, as frame one was shown at once. The third
    // still sees 1, because frame two is shown only after that step.
    EXPECT_EQ(seen, (std::vector<uint64_t>{0, 1, 1})) << "each step runs before the frame before it is shown";
    loop.reset();
    EXPECT_EQ(gl.window->Swaps(), 3u) << "the last frame when the loop ends";
}

TEST_F(DesktopLoopTest, MouseEventsReachInputInDrawablePixels) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 60;
    SDL_PushEvent(&down);
    ASSERT_TRUE(loop->Frame());
    const eng::Input& in = gl.world->GetService<eng::Input>();
    EXPECT_TRUE(in.PointerDown());
    EXPECT_FLOAT_EQ(in.PointerPosition().x, 100);
    // SDL counts y from the top and the input from the bottom, so 60 becomes 960 - 60 = 900.
    EXPECT_FLOAT_EQ(in.PointerPosition().y, GlFixture::kHeight - 60);
}

TEST(FramePacer, WaitsOutTheIntervalAndDoesNotCatchUpAfterAStall) {
    eng::FramePacer pacer(100);
    using Clock = std::chrono::steady_clock;
    // This first Wait comes before the clock is read, so the five timed ones start from a running
    // schedule.
    pacer.Wait();
    const auto start = Clock::now();
    for (int i = 0; i < 5; ++i) pacer.Wait();
    // At 100 frames a second an interval is 10 ms, so five take about 50 ms; the bound leaves 5 ms
    // of slack.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(45));
    // 60 ms is six intervals, so a pacer that caught up would let both of the next waits return at
    // once.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // a long frame
    const auto afterStall = Clock::now();
    pacer.Wait();
    pacer.Wait();
    // The first Wait after the stall restarts the schedule; the next waits a full interval, no burst.
    EXPECT_GE(Clock::now() - afterStall, std::chrono::milliseconds(9));
}

}  // namespace
}  // namespace gltest
