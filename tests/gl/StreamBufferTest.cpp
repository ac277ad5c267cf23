#include "GlTestSupport.h"

#include "engine/render/StreamBuffer.h"

namespace gltest {
namespace {

// A buffer that already holds a fill's bytes is not sent them again; anything else is.
TEST(StreamBuffer, SendsOnlyBytesItDoesNotHoldAlready) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::WindowConfig cfg;
    cfg.hidden = true;
    auto window = eng::SdlWindow::Create(cfg);
    if (!window) GTEST_SKIP() << "no GL context could be created";

    const std::vector<unsigned char> a(3 * eng::StreamBuffer::kPiece + 5, 1);
    std::vector<unsigned char> lastByte = a, firstByte = a;
    lastByte.back() = 2;
    firstByte.front() = 2;
    const std::vector<unsigned char> shorter(a.begin(), a.end() - 1);
    struct Step {
        const char* what;
        const std::vector<unsigned char>* data;  // null with bytes: contents left undefined
        size_t bytes;
        bool sent;
    };
    const Step steps[] = {
        {"first fill", &a, a.size(), true},
        {"the same bytes", &a, a.size(), false},
        {"last byte changed", &lastByte, a.size(), true},
        {"first byte changed", &firstByte, a.size(), true},
        {"one byte shorter", &shorter, shorter.size(), true},
        {"back to the first", &a, a.size(), true},
        {"empty", nullptr, 0, false},
        {"the same bytes after an empty fill", &a, a.size(), false},
        {"storage without data", nullptr, a.size(), true},
        {"the same bytes after storage without data", &a, a.size(), true},
        {"and once more", &a, a.size(), false},
    };
    eng::StreamBuffer buffer(window->Gl());
    for (const Step& step : steps) {
        const size_t before = buffer.Uploads();
        buffer.Fill(GL_ARRAY_BUFFER, step.bytes, step.data ? step.data->data() : nullptr);
        EXPECT_EQ(buffer.Uploads() - before, step.sent ? 1u : 0u) << step.what;
    }
    EXPECT_EQ(window->Gl().ErrorText(), "");
}

class StreamBufferScene : public testing::Test {
protected:
    void SetUp() override {
        if (!gl.Open()) GTEST_SKIP() << "no GL context could be created";
        ASSERT_TRUE(gl.renderer->Ready());
    }
    GlFixture gl;
};

// Frames whose instances repeat keep what the buffer holds; a pose that changes at the same count shows.
// A second camera that sees nothing fills the instances with nothing between two frames: the next frame's
// instances, the same as before, must still be there to draw.
TEST_F(StreamBufferScene, FramesDrawWhatChangedAndWhatStayedPut) {
    const eng::Camera& cam = gl.AddTopCamera();
    eng::Camera& overlay = gl.AddCamera({0, 10, 0}, {90, 0, 0}, "Overlay");
    overlay.depth = 1;
    overlay.clearColor = false;
    overlay.cullingMask = 0;
    const Rgb red{255, 0, 0}, blue{0, 0, 255};
    eng::SceneObject& a = gl.AddBox("A", {1, 1, 1}, GlFixture::Unlit({1, 0, 0, 1}), {-1.5f, 0, 0});
    gl.AddBox("B", {1, 1, 1}, GlFixture::Unlit({0, 0, 1, 1}), {1.5f, 0, 0});
    struct Step {
        const char* what;
        Vec3 aAt;
    };
    const Step steps[] = {
        {"first frame", {-1.5f, 0, 0}},     {"nothing moved", {-1.5f, 0, 0}}, {"A moved", {0, 0, 2}},
        {"nothing moved again", {0, 0, 2}}, {"A back", {-1.5f, 0, 0}},
    };
    for (const Step& step : steps) {
        a.GetTransform().SetPosition(step.aAt);
        const eng::RgbaImage img = gl.Draw();
        EXPECT_TRUE(Near(GlFixture::At(img, cam, step.aAt), red)) << step.what;
        EXPECT_TRUE(Near(GlFixture::At(img, cam, {1.5f, 0, 0}), blue)) << step.what;
        for (const Vec3& away : {Vec3(-1.5f, 0, 0), Vec3(0, 0, 2)}) {
            if (away == step.aAt) continue;
            EXPECT_TRUE(Near(GlFixture::At(img, cam, away), ToRgb(cam.background))) << step.what;
        }
    }
}

}  // namespace
}  // namespace gltest
