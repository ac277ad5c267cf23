/*
 * Checks how two components adapt to the screen's shape: AdaptiveTool places an element and
 * ScreenMatchTool sets a camera's field of view and its rig's position. Each case sets the screen
 * size first, builds a small world and takes one loop step before reading the results.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/AdaptiveTool.h"
#include "game/ui/ScreenMatchTool.h"

namespace {

struct FitCase {
    int width, height;
    float offset;  // AdaptiveTool
    float fov, z;  // ScreenMatchTool
};

// The whole-number quotient decides the offset, the fractional ratio the field of view.
const FitCase kCases[] = {
    {1080, 1920, 0, 31, 0.7f},
    {1080, 2159, 0, 31, 0.7f},
    {1080, 2160, -60, 31, 0},
    {1080, 2340, -60, 33.5833f, -1.29167f},
    {1080, 2520, -60, 36.1667f, -2.58333f},
    {540, 960, 0, 31, 0.7f},
    {1000, 3300, -60, 51.15f, -10.075f},
};

class ScreenFit : public testing::TestWithParam<FitCase> {};

TEST_P(ScreenFit, TallScreensPushTheElementDownAndWidenTheCamera) {
    const FitCase& c = GetParam();
    EXPECT_FLOAT_EQ(AdaptiveTool::Offset(c.width, c.height), c.offset);

    eng::World world;
    world.GetService<eng::Screen>().SetSize(c.width, c.height);
    eng::HeadlessLoop loop(world);
    eng::SceneObject& rig = world.CreateObject("Rig");
    auto* match = rig.AddComponent<ScreenMatchTool>();
    match->cameraPos = {2, 50, 9};
    // The camera is a child of the rig and is not assigned to the tool, which has to find it by
    // itself.
    auto* cam = world.CreateObject("Camera", &rig.GetTransform()).AddComponent<eng::Camera>();
    eng::SceneObject& bar = world.CreateObjectWith<eng::RectTransform>("Bar");
    // Neither value may survive: x must become 0 and y the offset itself, not 40 plus the offset.
    bar.TransformAs<eng::RectTransform>()->SetAnchoredPosition({30, 40});
    bar.AddComponent<AdaptiveTool>()->rect = bar.TransformAs<eng::RectTransform>();
    loop.Step();

    EXPECT_EQ(match->camera, cam);
    EXPECT_FLOAT_EQ(match->ratio, static_cast<float>(c.height) / static_cast<float>(c.width));
    EXPECT_NEAR(cam->fieldOfView, c.fov, 1e-3);
    EXPECT_NEAR(match->cameraPos.z, c.z, 1e-3);
    const eng::Vec3 at = rig.GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 2);
    EXPECT_FLOAT_EQ(at.y, 50);
    EXPECT_NEAR(at.z, c.z, 1e-3);
    const eng::Vec2 moved = bar.TransformAs<eng::RectTransform>()->AnchoredPosition();
    EXPECT_FLOAT_EQ(moved.x, 0);
    EXPECT_FLOAT_EQ(moved.y, c.offset);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFit, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FitCase>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
